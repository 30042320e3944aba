"""The face editor's text tables, derived from the head kit's rig (the BoneCtl groups of its template) so that every
bone the editor shapes has its control point, its limits and its key frames.

CSV/CCData            one row a bone key: a left and right pair as its key ending in "_", a middle bone as its name
CSV/BCPExtremumData/extremumData   each control point's lower and upper limit of its nine channels
CSV/BoneCtrlKeyFrame_Male/<point>  the key frames of the groups that a left or middle control point leads, nine rows a group
CSV/ResultData/<kind>Result        the built-in presets, row 0 the default look

Rows end in "\\r\\n", the last one too.
"""

import argparse
import json
import signal
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from artkit.files import write_all  # noqa: E402
from hero import facekit  # noqa: E402

_RIG_TEMPLATE = Path(__file__).resolve().parent.parent / "Resources" / "Model" / "CCHead.prefab"
_BROWS = "Morphs_Borws_Core"
_EAR = "Morphs_Ear_"
_LINE_END = "\r\n"

# A bone's display name, its field's key and the field's display name. The camera and the preview's motions know the
# keys "eye", "eyebrow", "nose" and "mouth".
_FACE, _EYE, _BROW, _NOSE, _MOUTH, _EARS = (("face", "脸型"), ("eye", "眼部"), ("eyebrow", "眉部"), ("nose", "鼻部"),
                                             ("mouth", "嘴部"), ("ear", "耳部"))
_NAMES = {
    "Morphs_All_Core": ("整脸", *_FACE),
    "Morphs_Eye_Core_": ("眼睛", *_EYE),
    "Morphs_Cheek_": ("脸颊", *_FACE),
    "Morphs_Ear_": ("耳朵", *_EARS),
    "Morphs_Nose_Core": ("鼻子", *_NOSE),
    "Morphs_UpLip_Mid": ("上唇", *_MOUTH),
    "Morphs_Eye_Corner_": ("外眼角", *_EYE),
    "Morphs_Eye_Inner_": ("内眼角", *_EYE),
    "Morphs_Eyelid_Up_": ("上眼睑", *_EYE),
    "Morphs_Eyelid_Down_": ("下眼睑", *_EYE),
    "Morphs_Brow_Inner_": ("眉头", *_BROW),
    "Morphs_Brow_Outer_": ("眉尾", *_BROW),
    "Morphs_CheekBone_": ("颧骨", *_FACE),
    "Morphs_Jaw_": ("下颌", *_FACE),
    "Morphs_Temple_": ("太阳穴", *_FACE),
    "Morphs_Nose_Wing_": ("鼻翼", *_NOSE),
    "Morphs_Mouth_Corner_": ("嘴角", *_MOUTH),
    "Morphs_Ear_Top_": ("耳尖", *_EARS),
    "Morphs_Forehead_Mid": ("额头", *_FACE),
    "Morphs_Nose_Bridge": ("鼻梁", *_NOSE),
    "Morphs_Nose_Tip": ("鼻尖", *_NOSE),
    "Morphs_Nose_Base": ("鼻底", *_NOSE),
    "Morphs_Philtrum": ("人中", *_MOUTH),
    "Morphs_Mouth_Mid": ("嘴中", *_MOUTH),
    "Morphs_DownLip_Mid": ("下唇", *_MOUTH),
    "Morphs_Chin_Mid": ("下巴", *_FACE),
    "Morphs_Jaw_Mid": ("下颌中", *_FACE),
    "Morphs_Head_Top": ("头顶", *_FACE),
    _BROWS: ("眉毛", *_BROW),
}

# Which channels a bone may change (position x y z, angle x y z, scale x y z), and how far: the position limits in
# centimetres (the table's hundredths of a metre), angles in degrees, scales as factors.
_FULL = (1, 1, 1, 1, 1, 1, 1, 1, 1)
_ENABLED = {
    "Morphs_All_Core": (0, 0, 0, 0, 0, 0, 1, 1, 1),
    _BROWS: (0, 1, 0, 0, 0, 0, 1, 1, 0),
}
_LIMITS = {
    "Morphs_All_Core": (0, 0, 0.9, 1.1),
    "Morphs_Eye_Core": (0.6, 12, 0.8, 1.2),
    "Morphs_Cheek": (0.8, 15, 0.85, 1.15),
    "Morphs_Ear": (0.8, 20, 0.7, 1.5),
    "Morphs_Nose_Core": (0.8, 15, 0.8, 1.25),
    "Morphs_UpLip_Mid": (0.6, 10, 0.85, 1.2),
    "Morphs_Eye_Corner": (0.4, 10, 0.8, 1.2),
    "Morphs_Eye_Inner": (0.4, 10, 0.8, 1.2),
    "Morphs_Eyelid_Up": (0.3, 10, 0.8, 1.2),
    "Morphs_Eyelid_Down": (0.3, 10, 0.8, 1.2),
    "Morphs_Brow_Inner": (0.5, 12, 0.8, 1.2),
    "Morphs_Brow_Outer": (0.5, 12, 0.8, 1.2),
    "Morphs_CheekBone": (0.6, 12, 0.85, 1.15),
    "Morphs_Jaw": (0.8, 12, 0.85, 1.15),
    "Morphs_Temple": (0.5, 10, 0.85, 1.15),
    "Morphs_Nose_Wing": (0.3, 10, 0.8, 1.25),
    "Morphs_Mouth_Corner": (0.4, 10, 0.85, 1.2),
    "Morphs_Ear_Top": (0.5, 15, 0.8, 1.3),
    "Morphs_Forehead_Mid": (0.6, 10, 0.9, 1.1),
    "Morphs_Nose_Bridge": (0.4, 10, 0.8, 1.2),
    "Morphs_Nose_Tip": (0.4, 10, 0.8, 1.25),
    "Morphs_Nose_Base": (0.3, 10, 0.8, 1.2),
    "Morphs_Philtrum": (0.3, 8, 0.85, 1.15),
    "Morphs_Mouth_Mid": (0.4, 8, 0.85, 1.2),
    "Morphs_DownLip_Mid": (0.5, 10, 0.85, 1.2),
    "Morphs_Chin_Mid": (0.8, 12, 0.85, 1.2),
    "Morphs_Jaw_Mid": (0.8, 10, 0.85, 1.15),
    "Morphs_Head_Top": (0.8, 8, 0.9, 1.1),
}

# The associate groups that a control point leads, with the key frames of each channel: {channel: (negative,
# positive)}, a key frame being (source, position, angles, scale) of the group's pivot; other channels are neutral.
def _cheek(side):
    return {
        0: ((-0.01, (-0.006 * side, 0, 0)), (0.01, (0.006 * side, 0, 0))),
        1: ((-0.01, (0, -0.008, 0)), (0.01, (0, 0.008, 0))),
        2: ((-0.01, (0, 0, -0.004)), (0.01, (0, 0, 0.004))),
        5: ((-20, None, (0, 0, -10 * side)), (20, None, (0, 0, 10 * side))),
        6: ((0.8, None, None, (0.85, 1, 1)), (1.2, None, None, (1.15, 1, 1))),
        7: ((0.8, None, None, (1, 0.85, 1)), (1.2, None, None, (1, 1.15, 1))),
    }


_LEADS = {
    "Morphs_Eye_Core_L": [("Morphs_Cheek_L", _cheek(1)), ("Morphs_Cheek_R", _cheek(-1))],
    "Morphs_Nose_Core": [
        ("Morphs_UpLip_Mid", {
            1: ((-0.01, (0, -0.006, 0)), (0.01, (0, 0.006, 0))),
            2: ((-0.01, (0, 0, -0.005)), (0.01, (0, 0, 0.005))),
        })
    ],
}


def rig_groups(template=_RIG_TEMPLATE):
    """The names of the rig's groups, in rig order."""
    def find(node, name):
        if node.get("name") == name:
            return node
        for child in node.get("children", []):
            found = find(child, name)
            if found:
                return found
        return None

    rig = find(json.loads(template.read_text(encoding="utf-8")), "BoneCtl")
    return [group["name"] for group in rig["children"]]


def bone_keys(groups):
    """A pair's key is its name without the side letter; the brows, which have no control point, come last."""
    keys = []
    for group in groups:
        key = group[:-1] if group.endswith(("_L", "_R")) else group
        if key not in keys:
            keys.append(key)
    return keys + [_BROWS]


def _number(value):
    """As the client writes numbers: no trailing zeros, no exponent for the values here."""
    text = f"{value:.7g}"
    return "0" if text == "-0" else text


def _table(rows):
    return "".join(",".join(str(field) for field in row) + _LINE_END for row in rows).encode("utf-8")


def bone_table(keys):
    header = ["id", "name", "key", "en", "icon", "order", "field", "fieldName", "mask"]
    header += [f"{part}{channel}" for channel in range(9) for part in ("on", "min", "max")]
    rows = [header]
    for number, key in enumerate(keys):
        display, english, field_name = _NAMES[key]
        working = key + "L" if key.endswith("_") else key
        enabled = _ENABLED.get(key, _FULL)
        row = [number + 1, display, key, key.strip("_"), "", number, english, field_name,
               _number(facekit.REGIONS.get(working, 0))]
        for flag in enabled:
            row += [flag, -15, 15]
        rows.append(row)
    return _table(rows)


def extremum_table(groups):
    rows = []
    for group in groups:
        base = group[:-2] if group.endswith(("_L", "_R")) else group
        move, turn, low, high = _LIMITS[base]
        pairs = [(-move, move)] * 3
        pairs += [(-turn, turn)] * 3 + [(low, high)] * 3
        rows.append(["bcpe_" + group] + [_number(value) for pair in pairs for value in pair])
    return _table(rows)


def _key_frame(frame):
    source, position, angles, scale = (tuple(frame) + (None, None, None))[:4]
    values = [source]
    for part, rest in ((position, (0, 0, 0)), (angles, (0, 0, 0)), (scale, (1, 1, 1))):
        values += list(part or rest)
    return [_number(value) for value in values]


def key_frame_table(leads):
    rows = []
    for group, channels in leads:
        for channel in range(9):
            negative, positive = channels.get(channel, ((-1,), (1,)))
            rows.append(["bcp_" + group] + _key_frame(negative) + _key_frame(positive))
    return _table(rows)


# The makeup sliders and records and the hair records that the editor's default look gives.
_MAKEUP_DEFAULT = [5, 5, 5, 5, 5, 5, 5, 5, 0, 0, -4, 0, 5, 0, 5, 0, 0.5, -0.5, -0.5, 0, 0.5, -0.5, -0.5, 0, 0.5, 0.5,
                   0, 0, 0.5, 0.5, 0, 0, -0.5, 0.5, 0, 0, 0.5, 0.5, 7, 0, 0.5, 0.5, 5, 0, 0.5, 0.5, 0]
_HAIR_DEFAULT = [0, 0, -0.5, -0.4975961, 0, -0.5, -0.4975961, 0, -0.5, -0.4975961]


def slider_order(keys):
    """The bone items in the order of the editor's sliders, and so of a bone row: field by field, in the order of the
    fields' first rows, and within a field in table order."""
    fields = []
    for key in keys:
        field = _NAMES[key][1]
        if field not in fields:
            fields.append(field)
    return [key for field in fields for key in keys if _NAMES[key][1] == field]


def result_tables(keys):
    sliders = sum(10 if key == _EAR else 9 for key in keys)
    default = [0] * sliders
    # A second look: wider, higher eyes, a longer nose and larger ears.
    shaped = list(default)
    start = 0
    for key in slider_order(keys):
        if key == "Morphs_Eye_Core_":
            shaped[start:start + 2] = [6, 5]
        elif key == "Morphs_Nose_Core":
            shaped[start + 2] = 10
        elif key == _EAR:
            shaped[start + 6:start + 9] = [12, 12, 12]
        start += 10 if key == _EAR else 9
    makeup = list(_MAKEUP_DEFAULT)
    makeup[0:3] = [10, 8, 3]
    hair = list(_HAIR_DEFAULT)
    hair[0:2] = [1, 2.094395]
    return {
        "boneResult.csv": _table([[_number(v) for v in default], [_number(v) for v in shaped]]),
        "makeupResult.csv": _table([[_number(v) for v in _MAKEUP_DEFAULT], [_number(v) for v in makeup]]),
        "hairResult.csv": _table([[_number(v) for v in _HAIR_DEFAULT], [_number(v) for v in hair]]),
        "clothResult.csv": _table([[0], [1]]),
    }


def generate(folder):
    groups = rig_groups()
    keys = bone_keys(groups)
    files = {
        "CCData.csv": bone_table(keys),
        "BCPExtremumData/extremumData.csv": extremum_table(groups),
    }
    # Right-hand control points follow their partner and read no key frames.
    for group in groups:
        if not group.endswith("R"):
            files[f"BoneCtrlKeyFrame_Male/{group}.csv"] = key_frame_table(_LEADS.get(group, []))
    files.update({f"ResultData/{name}": data for name, data in result_tables(keys).items()})
    write_all(folder, files)


if __name__ == "__main__":
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder", type=Path)
    generate(parser.parse_args().folder)
