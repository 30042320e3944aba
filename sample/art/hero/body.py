"""The hero from the neck down, and his sword."""

from artkit.mesh import ellipsoid, join, tube
from artkit.vectors import Quat, Vec, lerp

from . import skeleton
from .colours import paint
from .skeleton import bone, both_sides, place, rigid

SHOULDER = Vec(0.158, 1.262, 0)


def body():
    return join(_trunk(), _neck(), both_sides(join(_arm(), _leg())))


def upright(sections, **options):
    """A tube about the spine through sections of (height, half width, half depth)."""
    return tube([((0, y, 0), width, depth) for y, width, depth in sections], **{"sides": 20, **options})


def sleeve(sections, steps=2):
    """A tube on the right arm through sections of (distance, radius): the shoulder is at 0, the wrist at 2."""
    return _limb(("R UpperArm", "R Forearm", "R Hand"), sections, steps)


def _legging(sections, steps=2):
    return _limb(("R Thigh", "R Calf", "R Foot"), sections, steps)


def _limb(names, sections, steps):
    top, middle, end = (place(bone(name)) for name in names)

    def centre(distance):
        return lerp(top, middle, distance) if distance < 1 else lerp(middle, end, distance - 1)

    return tube([(centre(distance), radius, radius) for distance, radius in sections], 12, steps)


def _trunk():
    chest = [(0.95, 0.13, 0.1), (1.04, 0.128, 0.096), (1.17, 0.155, 0.112), (1.28, 0.165, 0.095), (1.35, 0.06, 0.05)]
    skirt = upright([(0.75, 0.19, 0.14), (0.86, 0.172, 0.126), (0.98, 0.13, 0.097)], steps=3)
    hem = upright([(0.73, 0.17, 0.12), (0.728, 0.196, 0.146), (0.76, 0.193, 0.143), (0.765, 0.186, 0.136)])
    belt = upright([(0.945, 0.135, 0.1), (0.95, 0.15, 0.114), (1.0, 0.142, 0.108), (1.005, 0.125, 0.09)])
    front = [(1.0, 0.096), (1.07, 0.1), (1.13, 0.108), (1.19, 0.112), (1.3, 0.088)]
    placket = tube([((0, y, z), 0.016, 0.006) for y, z in front], 6, 2)
    buttons = [ellipsoid((0, y, z + 0.007), (0.01, 0.01, 0.006), 8, 4) for y, z in front[1:-1]]
    buckle = ellipsoid((0, 0.975, 0.112), (0.034, 0.03, 0.012), 8, 4)
    pouch = ellipsoid(Vec(), (0.036, 0.044, 0.024), 10, 6).turned(Quat.euler(-10, -22)).moved((-0.07, 0.92, 0.115))
    return join(
        paint(join(upright(chest, steps=3), skirt, skirt.inside_out()), "tunic"),
        paint(join(hem, placket), "linen"),
        paint(join(belt, pouch), "leather"),
        paint(join(buckle, *buttons), "gold"),
    ).skinned(skeleton.skirted_trunk)


def _neck():
    neck = upright([(1.32, 0.048, 0.048), (1.38, 0.043, 0.043), (1.44, 0.046, 0.046)], sides=10)
    folds = [(1.285, 0.09, 0.08), (1.31, 0.122, 0.116), (1.345, 0.1, 0.1), (1.375, 0.088, 0.088), (1.385, 0.04, 0.04)]
    scarf = upright(folds, steps=2).warped(lambda p: p._replace(y=p.y - 0.16 * p.z))
    hang = [((0.04, 1.31, 0.1), 0.022, 0.014), ((0.06, 1.24, 0.118), 0.034, 0.01), ((0.075, 1.15, 0.112), 0, 0)]
    tail = tube(hang, 8, 3)
    return join(paint(neck, "skin").skinned(skeleton.neck), paint(join(scarf, tail), "scarf").skinned(rigid("Spine1")))


def _arm():
    shoulder = join(ellipsoid(SHOULDER, (0.088, 0.062, 0.066)), sleeve([(0, 0.045), (0.22, 0.061), (0.55, 0.06)]))
    trim = sleeve([(0.52, 0.058), (0.53, 0.065), (0.62, 0.065), (0.63, 0.04)], 1)
    shirt = sleeve([(0.55, 0.046), (0.8, 0.047), (1.0, 0.045), (1.2, 0.046), (1.4, 0.04)])
    bracer = sleeve([(1.3, 0.035), (1.31, 0.053), (1.6, 0.044), (1.93, 0.036), (1.95, 0.02)], 1)
    band = sleeve([(1.29, 0.05), (1.3, 0.056), (1.38, 0.054), (1.39, 0.046)], 1)
    wrist = sleeve([(1.9, 0.028), (2.0, 0.027), (2.15, 0.03)], 1)
    arm = join(
        paint(shoulder, "tunic"),
        paint(join(trim, shirt), "linen"),
        paint(bracer, "leather"),
        paint(band, "gold"),
        paint(wrist, "skin"),
    )
    return join(arm.skinned(skeleton.arm), _fist())


def _fist():
    palm = ellipsoid((0.006, 0.012, 0), (0.03, 0.05, 0.043), 10, 6)
    fingers = [ellipsoid((-0.006, -0.022, z), (0.03, 0.022, 0.013), 8, 4) for z in (-0.03, -0.01, 0.01, 0.03)]
    thumb = ellipsoid(Vec(), (0.014, 0.032, 0.015), 8, 4).turned(Quat.euler(-20, 0, -20)).moved((-0.02, 0.014, 0.035))
    return paint(join(palm, thumb, *fingers), "skin").moved(place("Tweapon01")).skinned(rigid("R Hand"))


def _leg():
    trousers = _legging([(-0.12, 0.05), (0.1, 0.078), (0.5, 0.078), (0.85, 0.068), (1.05, 0.066), (1.3, 0.052)], 3)
    shaft = _legging([(1.25, 0.06), (1.5, 0.058), (1.8, 0.047), (2.08, 0.05)])
    cuff = _legging([(1.2, 0.05), (1.19, 0.076), (1.38, 0.068), (1.39, 0.05)], 1)
    leg = join(paint(trousers, "trousers"), paint(shaft, "leather"), paint(cuff, "linen"))
    return join(leg.skinned(skeleton.leg), _boot())


def _boot():
    heel = [(-0.068, 0, 0), (-0.052, 0.042, 0.045), (0.02, 0.053, 0.06)]
    outline = heel + [(0.1, 0.056, 0.04), (0.16, 0.042, 0.032), (0.185, 0, 0)]
    x = place(bone("R Foot")).x
    upper = tube([((x, 0.012 + 0.65 * max(high, 0.03), z), wide, high) for z, wide, high in outline], 12, 2)
    sole = tube([((x, 0.01, z * 1.04), wide * 1.08, min(high, 0.014)) for z, wide, high in outline], 8, 2)
    boot = join(paint(upper, "leather"), paint(sole, "ink"))
    return boot.warped(lambda p: p._replace(y=max(p.y, 0.0))).skinned(skeleton.foot)


def sword():
    """Held at the origin, pointing forward, with its edges up and down."""
    blade = upright([(0.07, 0.007, 0.026), (0.48, 0.007, 0.033), (0.6, 0, 0)], sides=4).faceted()
    grip = upright([(-0.07, 0.013, 0.015), (0.07, 0.013, 0.015)], sides=8)
    guard = ellipsoid((0, 0.07, 0), (0.018, 0.014, 0.075), 10, 6)
    pommel = ellipsoid((0, -0.075, 0), (0.02, 0.02, 0.02), 8, 6)
    hilt = join(paint(grip, "leather"), paint(join(guard, pommel), "gold"))
    return join(paint(blade, "steel"), hilt).turned(Quat.euler(90))
