"""Writes binary glTF 2.0 files. The format is right-handed, so x is negated on the way out; the importer undoes it."""

import json
import struct
from dataclasses import dataclass, field

from .mesh import Mesh
from .vectors import Quat, Vec

_FLOAT, _SHORT, _INT = ("f", 5126), ("H", 5123), ("I", 5125)
_TYPES = {1: "SCALAR", 2: "VEC2", 3: "VEC3", 4: "VEC4", 16: "MAT4"}
_WEIGHTS_PER_VERTEX = 4


@dataclass(frozen=True)
class Material:
    name: str
    colour: tuple = (1.0, 1.0, 1.0, 1.0)  # Linear.
    texture: bytes = None  # A PNG file.
    roughness: float = 0.8
    metallic: float = 0.0


@dataclass
class Node:
    """An object of a model. Names are unique within a model, since skins and clips find nodes by them.

    A skinned mesh is given in the model's space, and its bones must rest unrotated.
    """

    name: str
    position: Vec = Vec()
    rotation: Quat = Quat()
    children: list = field(default_factory=list)
    mesh: Mesh = None
    material: Material = None
    blend_shapes: dict = field(default_factory=dict)  # Name to the same mesh in another shape.
    bones: tuple = ()  # Bones that the skin lists though no vertex follows them.


@dataclass
class Clip:
    """Evenly spaced keys from time 0 to `length`, by node name. A key of `blend_shapes` has a weight for each shape."""

    name: str
    length: float
    positions: dict = field(default_factory=dict)
    rotations: dict = field(default_factory=dict)
    blend_shapes: dict = field(default_factory=dict)
    settings: dict = field(default_factory=dict)  # Looping and events: see docs/animation.md.


def encode(nodes, clips=()):
    """The bytes of a .glb file whose scene holds `nodes`."""
    return _Writer(nodes, clips).file()


class _Writer:
    def __init__(self, roots, clips):
        self._document = {"asset": {"version": "2.0"}, "scene": 0}
        self._buffer = bytearray()
        self._materials = {}
        self._indices = {}
        self._rest_positions = {}
        nodes = list(self._number(roots, Vec()))
        for node in nodes:
            self._add("nodes", self._node(node))
        self._add("scenes", {"nodes": [self._indices[root.name] for root in roots]})
        for clip in clips:
            self._add("animations", self._animation(clip))

    def file(self):
        text = json.dumps({**self._document, "buffers": [{"byteLength": len(self._buffer)}]}, separators=(",", ":"))
        text = text.encode() + b" " * (-len(text) % 4)
        chunks = struct.pack("<I4s", len(text), b"JSON") + text
        chunks += struct.pack("<I4s", len(self._buffer), b"BIN") + self._buffer
        return struct.pack("<4sII", b"glTF", 2, 12 + len(chunks)) + chunks

    def _number(self, nodes, origin):
        for node in nodes:
            if node.name in self._indices:
                raise ValueError(f"two nodes are named {node.name}")
            self._indices[node.name] = len(self._indices)
            self._rest_positions[node.name] = origin + node.position
            yield node
            yield from self._number(node.children, origin + node.position)

    def _node(self, node):
        entry = {"name": node.name, "translation": Vec(*node.position).mirrored(), "rotation": _mirror(node.rotation)}
        if node.children:
            entry["children"] = [self._indices[child.name] for child in node.children]
        if node.mesh:
            used = {bone for v in node.mesh.vertices for bone in v.weights or ()}
            bones = sorted(used | set(node.bones), key=self._indices.get)
            entry["mesh"] = self._add("meshes", self._mesh(node, bones))
            if bones:
                entry["skin"] = self._add("skins", self._skin(bones))
        return entry

    def _mesh(self, node, bones):
        mesh = node.mesh.mirrored()
        attributes = {
            "POSITION": self._accessor([v.position for v in mesh.vertices]),
            "NORMAL": self._accessor([v.normal for v in mesh.vertices]),
            "TEXCOORD_0": self._accessor([(v.uv[0], 1 - v.uv[1]) for v in mesh.vertices]),
        }
        if bones:
            joints, weights = zip(*(_strongest(v.weights, bones) for v in mesh.vertices))
            attributes.update(JOINTS_0=self._accessor(joints, _SHORT), WEIGHTS_0=self._accessor(weights))
        indices = self._accessor([(index,) for triangle in mesh.triangles for index in triangle], _INT)
        primitive = {"attributes": attributes, "indices": indices}
        if node.material:
            primitive["material"] = self._material(node.material)
        entry = {"name": node.name, "primitives": [primitive]}
        if node.blend_shapes:
            primitive["targets"] = [self._target(mesh, shape.mirrored()) for shape in node.blend_shapes.values()]
            entry["extras"] = {"targetNames": list(node.blend_shapes)}
        return entry

    def _target(self, mesh, shape):
        pairs = zip(mesh.vertices, shape.vertices, strict=True)
        return {"POSITION": self._accessor([moved.position - rest.position for rest, moved in pairs])}

    def _skin(self, bones):
        offsets = [-self._rest_positions[bone].mirrored() for bone in bones]
        matrices = self._accessor([(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, *offset, 1) for offset in offsets])
        return {"joints": [self._indices[bone] for bone in bones], "inverseBindMatrices": matrices}

    def _material(self, material):
        if material not in self._materials:
            surface = {
                "baseColorFactor": material.colour,
                "roughnessFactor": material.roughness,
                "metallicFactor": material.metallic,
            }
            if material.texture:
                image = {"name": material.name, "mimeType": "image/png", "bufferView": self._view(material.texture)}
                surface["baseColorTexture"] = {"index": self._add("textures", {"source": self._add("images", image)})}
            self._materials[material] = self._add("materials", {"name": material.name, "pbrMetallicRoughness": surface})
        return self._materials[material]

    def _animation(self, clip):
        channels, samplers = [], []

        def add(path, tracks, rows_of):
            for name, keys in tracks.items():
                times = self._accessor([(clip.length * key / (len(keys) - 1),) for key in range(len(keys))])
                channels.append({"sampler": len(samplers), "target": {"node": self._indices[name], "path": path}})
                samplers.append({"input": times, "output": self._accessor(rows_of(keys))})

        add("translation", clip.positions, lambda keys: [key.mirrored() for key in keys])
        add("rotation", clip.rotations, lambda keys: [_mirror(key) for key in keys])
        add("weights", clip.blend_shapes, lambda keys: [(weight,) for key in keys for weight in key])
        return {"name": clip.name, "channels": channels, "samplers": samplers, "extras": clip.settings}

    def _accessor(self, rows, component=_FLOAT):
        code, component_type = component
        layout = struct.Struct(f"<{len(rows[0])}{code}")
        data = b"".join(layout.pack(*row) for row in rows)
        columns = list(zip(*layout.iter_unpack(data)))  # Read back, so that the limits are rounded like the data.
        accessor = {
            "bufferView": self._view(data),
            "componentType": component_type,
            "count": len(rows),
            "type": _TYPES[len(columns)],
            "min": [min(column) for column in columns],
            "max": [max(column) for column in columns],
        }
        return self._add("accessors", accessor)

    def _view(self, data):
        view = self._add("bufferViews", {"buffer": 0, "byteOffset": len(self._buffer), "byteLength": len(data)})
        self._buffer += data + bytes(-len(data) % 4)
        return view

    def _add(self, kind, entry):
        entries = self._document.setdefault(kind, [])
        entries.append(entry)
        return len(entries) - 1


def _mirror(rotation):
    return rotation.x, -rotation.y, -rotation.z, rotation.w


def _strongest(weights, bones):
    """The indices and shares, summing to 1, of the bones that pull hardest on a vertex."""
    kept = sorted((item for item in weights.items() if item[1] > 0), key=lambda item: -item[1])[:_WEIGHTS_PER_VERTEX]
    total = sum(weight for _, weight in kept)
    unused = [0] * (_WEIGHTS_PER_VERTEX - len(kept))
    return [bones.index(bone) for bone, _ in kept] + unused, [weight / total for _, weight in kept] + unused
