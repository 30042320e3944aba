"""The hero's bones and mount points, and how the skin follows them."""

from artkit.gltf import Node
from artkit.mesh import join
from artkit.vectors import Vec, smoothstep

ROOT = "Bip001"


def bone(name):
    return f"{ROOT} {name}"


def _limbs(side, x):
    return {
        bone(f"{side} Thigh"): (bone("Pelvis"), Vec(0.085 * x, 0.86, 0)),
        bone(f"{side} Calf"): (bone(f"{side} Thigh"), Vec(0.085 * x, 0.48, 0.01)),
        bone(f"{side} Foot"): (bone(f"{side} Calf"), Vec(0.085 * x, 0.08, 0)),
        bone(f"{side} Toe0"): (bone(f"{side} Foot"), Vec(0.085 * x, 0.02, 0.11)),
        bone(f"{side} Clavicle"): (bone("Spine1"), Vec(0.04 * x, 1.3, 0)),
        bone(f"{side} UpperArm"): (bone(f"{side} Clavicle"), Vec(0.18 * x, 1.28, 0)),
        bone(f"{side} Forearm"): (bone(f"{side} UpperArm"), Vec(0.245 * x, 1.05, -0.01)),
        bone(f"{side} Hand"): (bone(f"{side} Forearm"), Vec(0.295 * x, 0.84, 0)),
    }


# Each node's parent and its place in the model at rest. No bone rests rotated.
JOINTS = {
    ROOT: (None, Vec(0, 0.9, 0)),
    bone("Pelvis"): (ROOT, Vec(0, 0.9, 0)),
    bone("Spine"): (bone("Pelvis"), Vec(0, 1.0, 0)),
    bone("Spine1"): (bone("Spine"), Vec(0, 1.14, 0)),
    bone("Neck"): (bone("Spine1"), Vec(0, 1.34, 0)),
    bone("Head"): (bone("Neck"), Vec(0, 1.42, 0)),
    **_limbs("L", -1),
    **_limbs("R", 1),
    "centroid": (ROOT, Vec(0, 1.0, 0)),
    "Tpelvis01": (bone("Pelvis"), Vec(0, 0.9, 0)),
    "Tspine01": (bone("Spine1"), Vec(0, 1.2, 0)),
    "Thead01": (bone("Head"), Vec(0, 1.8, 0)),
    "Tfoot01": (bone("R Foot"), Vec(0.085, 0, 0)),
    "Tfoot02": (bone("L Foot"), Vec(-0.085, 0, 0)),
    "Tweapon01": (bone("R Hand"), Vec(0.303, 0.775, 0.005)),
    "Tweapon02": (bone("L Hand"), Vec(-0.303, 0.775, 0.005)),
    "Tweapon_body_01": (bone("Spine1"), Vec(0, 1.2, -0.14)),
}


def place(name):
    return JOINTS[name][1]


def nodes():
    """A new skeleton: its nodes by name."""
    made = {}
    for name, (parent, position) in JOINTS.items():
        made[name] = Node(name, position - place(parent) if parent else position)
        if parent:
            made[parent].children.append(made[name])
    return made


def rigid(name):
    return lambda _: {bone(name): 1.0}


def _chain(names, blend):
    """Weights along bones listed from the top down, which hand over within `blend` of the joint between them."""

    def weights_at(point):
        weights, left = {}, 1.0
        for upper, lower in zip(map(bone, names), map(bone, names[1:])):
            joint = place(lower if JOINTS[lower][0] == upper else upper).y
            weights[upper] = left * smoothstep(joint - blend, joint + blend, point.y)
            left -= weights[upper]
        return {**weights, bone(names[-1]): left}

    return weights_at


neck = _chain(["Head", "Neck", "Spine1"], 0.03)
trunk = _chain(["Spine1", "Spine", "Pelvis"], 0.07)
arm = _chain(["R UpperArm", "R Forearm", "R Hand"], 0.04)
leg = _chain(["Pelvis", "R Thigh", "R Calf", "R Foot"], 0.05)


def foot(point):
    toe = smoothstep(0.08, 0.14, point.z)
    return {bone("R Foot"): 1 - toe, bone("R Toe0"): toe}


def skirted_trunk(point):
    """Like `trunk`, but cloth below the belt is carried by the thighs."""
    legs, right = 0.9 * smoothstep(0.95, 0.74, point.y), smoothstep(-0.07, 0.07, point.x)
    weights = {name: weight * (1 - legs) for name, weight in trunk(point).items()}
    return {**weights, bone("R Thigh"): legs * right, bone("L Thigh"): legs * (1 - right)}


def both_sides(right):
    """A skinned part of the right side together with its mirror image."""

    def to_left(vertex):
        return vertex._replace(weights={name.replace(" R ", " L "): w for name, w in vertex.weights.items()})

    return join(right, right.mirrored().changed(to_left))
