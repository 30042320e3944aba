"""The hero's clips. They play on the spot, and the legs are solved from where the feet should be.

A positive turn about x leans the spine forward and swings a hanging limb back.
"""

import math
from typing import NamedTuple

from artkit.gltf import Clip
from artkit.vectors import RIGHT, Quat, Vec, clamp, lerp, smoothstep

from .head import EXPRESSIONS
from .skeleton import ROOT, bone, place

WALK_SPEED, RUN_SPEED = 1.3, 4.0  # Metres a second at which the feet do not slide.
_FRAME_RATE = 30
_SIDES = (("R", 1), ("L", -1))
_TOE_REACH, _HEEL_REACH = 0.11, 0.05
_LANDING_PITCH = -14


class Pose:
    """One frame: the hips' offset from rest, turns of bones, and weights of expressions."""

    def __init__(self, offset, lean=0.0, twist=0.0, hip_twist=0.0, hip_roll=0.0):
        """Poses the trunk, with the head kept looking ahead."""
        self.offset = offset
        self.face = {}
        self.turns = {
            "Pelvis": Quat.euler(lean * 0.4, hip_twist, hip_roll),
            "Spine": Quat.euler(lean * 0.3, twist * 0.5, -hip_roll * 0.7),
            "Spine1": Quat.euler(lean * 0.3, twist * 0.5, -hip_roll * 0.5),
            "Neck": Quat.euler(-lean * 0.3, -(twist + hip_twist) * 0.4),
            "Head": Quat.euler(-lean * 0.4, -(twist + hip_twist) * 0.45),
        }

    def arm(self, side, swing, elbow, spread=0.0, wrist=0.0, inward=0.0):
        """`swing` raises the arm forward and `spread` sideways; `wrist` points the fist down."""
        out = dict(_SIDES)[side]
        self.turns[f"{side} Clavicle"] = Quat.euler(0, 0, out * max(swing, spread, 0) * 0.06)
        self.turns[f"{side} UpperArm"] = Quat.euler(-swing, -out * inward, out * spread)
        self.turns[f"{side} Forearm"] = Quat.euler(-elbow)
        self.turns[f"{side} Hand"] = Quat.euler(wrist)

    def leg(self, side, ahead=0.0, lift=0.0, pitch=0.0, wide=0.0, toe_out=4.0):
        """Puts a foot `ahead` of its rest and `lift` above the ground. A positive `pitch` raises the heel."""
        out = dict(_SIDES)[side]
        hip, knee, ankle = (place(bone(f"{side} {name}")) for name in ("Thigh", "Calf", "Foot"))
        rise = math.sin(math.radians(pitch)) * (_TOE_REACH if pitch > 0 else -_HEEL_REACH)
        pelvis = self.turns["Pelvis"]
        start = place(ROOT) + self.offset + pelvis.turn(hip - place(ROOT))
        thigh, calf = _reach(knee - hip, ankle - knee, ankle + (out * wide, lift + rise, ahead) - start)
        self.turns[f"{side} Thigh"] = pelvis.inverse() * thigh
        self.turns[f"{side} Calf"] = thigh.inverse() * calf
        self.turns[f"{side} Foot"] = calf.inverse() * Quat.euler(pitch, out * toe_out)
        self.turns[f"{side} Toe0"] = Quat.euler(-max(pitch, 0) * smoothstep(0.06, 0, lift))


def _reach(upper, lower, goal):
    """The turns, in the model's space, that bring two bones to `goal` with the knee forward."""
    a, b = upper.length(), lower.length()
    distance = min(goal.length(), (a + b) * 0.999)
    bend = math.degrees(math.acos(clamp((a * a + distance * distance - b * b) / (2 * a * distance), -1, 1)))
    direction = goal.normalised()
    knee = Quat.about(RIGHT - direction * direction.x, -bend).turn(direction) * a
    return Quat.between(upper, knee), Quat.between(lower, direction * distance - knee)


def _keyed(t, *keys):
    """Eases through (time, value) pairs."""
    value = keys[0][1]
    for (start, before), (end, after) in zip(keys, keys[1:]):
        value += (after - before) * smoothstep(start, end, t)
    return value


def _wave(t):
    return math.sin(2 * math.pi * t)


class Gait(NamedTuple):
    period: float  # Seconds for two steps.
    speed: float
    contact: float  # The share of the period that a foot spends on the ground.
    crouch: float
    bounce: float  # Positive: highest over the standing foot. Negative: highest in flight.
    lift: float
    push: float  # The foot's pitch as it leaves the ground.
    lean: float
    swing: float
    elbow: float

    def pose(self, t):
        stride = _wave(t + 0.25)  # 1 as the right foot lands.
        height = self.bounce * _wave(2 * (t - self.contact / 2) + 0.25) - self.crouch
        pose = Pose(Vec(0.012 * _wave(t), height, 0), self.lean, self.swing * 0.5 * stride, -7 * stride, 2 * _wave(t))
        for side, out in _SIDES:
            swing = -out * stride * self.swing * (0.7 if side == "R" else 1)
            pose.arm(side, swing - self.lean * 0.4, self.elbow + swing * 0.35, spread=-2, wrist=self.elbow * 0.3 + 20)
            self._step(pose, side, (t + (0 if side == "R" else 0.5)) % 1)
        return pose

    def _step(self, pose, side, t):
        reach = self.speed * self.period * self.contact
        front, back = reach * 0.44, -reach * 0.56
        flat = (self.contact * 0.25, 0), (self.contact * 0.55, 0)
        pitch = _keyed(t, (0, _LANDING_PITCH), *flat, (self.contact + 0.08, self.push), (1, _LANDING_PITCH))
        if t < self.contact:
            pose.leg(side, lerp(front, back, t / self.contact), 0, pitch, wide=-0.01)
            return
        flight = (t - self.contact) / (1 - self.contact)
        # The foot leaves and meets the ground moving backwards, as it does while it stands.
        ahead = lerp(back, front, smoothstep(0, 1, flight)) - 0.05 * self.speed * _wave(flight) * abs(1 - 2 * flight)
        pose.leg(side, ahead, self.lift * math.sin(math.pi * flight**0.75), pitch, wide=-0.01)


_WALK = Gait(0.9, WALK_SPEED, contact=0.56, crouch=0.032, bounce=0.018, lift=0.06, push=42, lean=3, swing=24, elbow=18)
_RUN = Gait(0.6, RUN_SPEED, contact=0.3, crouch=0.05, bounce=-0.025, lift=0.3, push=65, lean=15, swing=48, elbow=78)


def _stand(pose, step=0.0):
    pose.leg("R", -0.03 - 0.1 * step, wide=0.035, toe_out=12)
    pose.leg("L", 0.03 + 0.25 * step, 0.05 * math.sin(math.pi * step), wide=0.035, toe_out=9)


def _idle(t):
    breath = _wave(2 * t)
    pose = Pose(Vec(0.012 * _wave(t), -0.012 + 0.004 * breath, 0), -breath, 2 * _wave(t), 0, 1.5 * _wave(t))
    pose.turns["Head"] *= Quat.euler(0, 6 * _wave(t))
    pose.arm("R", -4 + breath, 16 + 2 * breath, spread=breath, wrist=38)
    pose.arm("L", -4 + breath, 16 + 2 * breath, spread=breath - 2)
    pose.face = {"Blink": _keyed(t, (0.6, 0), (0.625, 1), (0.665, 0)), "Smile": 0.3}
    _stand(pose)
    return pose


def _greet(t):
    """Raises the right hand beside the head and waves it, with a smile."""
    raised = _keyed(t, (0, 0), (0.2, 1), (0.8, 1), (1, 0))
    sway = 20 * _wave(3 * t) * raised
    pose = Pose(Vec(0, -0.012, 0), 0, 6 * raised)
    pose.turns["Head"] *= Quat.euler(0, 8 * raised)
    elbow = lerp(16, 80, raised) + sway
    pose.arm("R", lerp(-4, 15, raised), elbow, spread=lerp(0, 120, raised), wrist=lerp(38, 0, raised))
    pose.arm("L", -4, 16, spread=-2)
    pose.face = {"Smile": 0.3 + 0.6 * raised}
    _stand(pose)
    return pose


def _jump(t):
    crouch = _keyed(t, (0, 0), (0.16, 1), (0.28, 0), (0.72, 0), (0.82, 0.9), (1, 0))
    flight = clamp((t - 0.25) / 0.5)
    height, tuck = 0.5 * 4 * flight * (1 - flight), math.sin(math.pi * flight) ** 2
    pose = Pose(Vec(0, height - 0.012 - 0.2 * crouch, -0.06 * crouch), 32 * crouch + 6 * tuck)
    swing = _keyed(t, (0, -4), (0.16, -45), (0.36, 60), (0.7, 15), (0.84, 30), (1, -4))
    for side, out in _SIDES:
        pose.arm(side, swing, 16 + 35 * tuck + 15 * crouch, spread=38 * tuck, wrist=38 if side == "R" else 0)
        pose.leg(side, -out * (0.03 + 0.13 * tuck), height + (0.24 - 0.06 * out) * tuck, 35 * tuck, 0.035, 10)
    pose.face = {"JawOpen": 0.7 * tuck, "Smile": 0.3 + 0.5 * tuck}
    return pose


def _attack(t):
    def phases(rest, raised, struck):
        return _keyed(t, (0, rest), (0.3, raised), (0.36, raised), (0.5, struck), (0.66, struck), (1, rest))

    offset = Vec(0, phases(-0.012, -0.035, -0.12), phases(0, -0.05, 0.1))
    pose = Pose(offset, phases(0, -8, 22), phases(0, 32, -30), phases(0, 14, -10))
    pose.arm("R", phases(-4, 145, 62), phases(16, 62, 8), phases(0, 24, -4), phases(38, 5, 62), phases(0, -15, 0))
    pose.arm("L", phases(-4, 50, -40), phases(16, 60, 45), phases(-2, 5, 18))
    pose.face = {"BrowDown": phases(0, 1, 1), "JawOpen": phases(0, 0, 0.8), "Smile": phases(0.3, 0, 0)}
    _stand(pose, _keyed(t, (0.25, 0), (0.48, 1), (0.7, 1), (1, 0)))
    return pose


def _clip(name, length, pose_at, loop):
    frames = round(length * _FRAME_RATE)
    poses = [pose_at(frame / frames) for frame in range(frames + 1)]
    return Clip(
        f"hero^{name}",
        length,
        positions={ROOT: [place(ROOT) + pose.offset for pose in poses]},
        rotations={bone(joint): [pose.turns[joint] for pose in poses] for joint in poses[0].turns},
        blend_shapes={"Face": [[pose.face.get(shape, 0) for shape in EXPRESSIONS] for pose in poses]},
        settings={"wrapMode": "Loop" if loop else "Once"},
    )


def clips():
    return [
        _clip("idle", 4.0, _idle, loop=True),
        _clip("walk", _WALK.period, _WALK.pose, loop=True),
        _clip("run", _RUN.period, _RUN.pose, loop=True),
        _clip("wave", 1.5, _greet, loop=False),
        _clip("jump", 1.0, _jump, loop=False),
        _clip("attack", 0.8, _attack, loop=False),
    ]
