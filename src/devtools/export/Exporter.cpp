/*
 * Turns meshes and terrains into Wavefront OBJ text appended to a string that the caller owns. OBJ
 * numbers vertices through the whole file, so the caller passes in how many were written before,
 * and both exporters shift their face indices by that offset. They report back differently: the
 * mesh export returns the vertices it added, the terrain export the new running total. The layer
 * data beside them groups scene objects by name.
 */
#include "devtools/export/Exporter.h"

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/Terrain.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace LevelExport {

using namespace engine;

namespace {

std::string Number(float value) {
    return Format("{0}", value);
}

void AppendLine(std::string& writer, std::string_view line) {
    writer.append(line).push_back('\n');
}

}  // namespace

// A linear search that compares handles, so it finds the object itself and not its children.
bool Exporter::LayerData::Contains(const Handle<GameObject>& object) const {
    return std::find(selection.begin(), selection.end(), object) != selection.end();
}

int Exporter::ExportObj(std::string& writer, const Mesh& mesh, const Transform& transform, const std::string& name,
                        int offset) {
    // The running number keeps group names apart when objects share a name. It is a member, so it
    // goes on counting across calls.
    AppendLine(writer, "g " + name + "_" + Format("{0}", exportNumber));
    ++exportNumber;
    AppendLine(writer, "");
    const Vector3 scale = transform.LossyScale();
    // True when exactly one of x and z is negative: a scale of (-1, 1, 1) counts as mirrored, (-1,
    // 1, -1) does not.
    const bool isMirrored = scale.x * scale.z < 0;
    const Quaternion rotation = transform.Rotation();
    const Vector3 position = transform.Position();
    for (Vector3 vertex : mesh.Vertices()) {
        // Scale, then rotation, then position: the order matters, since a later scale would also
        // stretch the offset. Each step can be switched off by itself.
        if (applyScale) {
            vertex = MultiplyVec3s(vertex, scale);
        }
        if (applyRotation) {
            vertex = RotateAroundPoint(vertex, Vector3::Zero(), rotation);
        }
        if (applyPosition) {
            vertex = vertex + position;
        }
        // Negating x changes the handedness of the coordinates. The normals below are negated in
        // the same way, and the faces change their corner order to match.
        AppendLine(writer, "v " + Number(-vertex.x) + " " + Number(vertex.y) + " " + Number(vertex.z));
    }
    for (Vector3 normal : mesh.Normals()) {
        if (applyScale) {
            normal = MultiplyVec3s(normal, scale.Normalized());
        }
        if (applyRotation) {
            normal = rotation * normal;
        }
        AppendLine(writer, "vn " + Number(-normal.x) + " " + Number(normal.y) + " " + Number(normal.z));
    }
    // Only the first UV channel is written, and of it only x and y.
    for (const Vector4& uv : mesh.UVs(0)) {
        AppendLine(writer, "vt " + Number(uv.x) + " " + Number(uv.y));
    }
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh) {
        AppendLine(writer, "usemtl " + name + "_sm" + Format("{0}", subMesh));
        const std::span<const int> triangles = mesh.GetTriangles(subMesh);
        // Steps through whole triangles; a remainder of one or two indices is ignored.
        for (size_t corner = 0; corner + 2 < triangles.size(); corner += 3) {
            // OBJ counts from 1: with an offset of 100, mesh index 0 becomes 101. The same number
            // is used for position, UV and normal, so the mesh needs as many UVs and normals as
            // vertices.
            const auto at = [&](size_t index) { return ConstructOBJString(offset + 1 + triangles[corner + index]); };
            // The negated x turns each triangle's winding round, so the corners are written
            // backwards. A mirroring scale turns it round once more, and the original order is
            // then right.
            const std::string line = isMirrored ? at(0) + " " + at(1) + " " + at(2) : at(2) + " " + at(1) + " " + at(0);
            AppendLine(writer, "f " + line);
        }
    }
    AppendLine(writer, "");
    // The count for this mesh alone; the caller adds it to its offset.
    return mesh.VertexCount();
}

int Exporter::ExportTerrain(std::string& writer, const Terrain& terrain, const Transform& transform,
                            const std::string& /*name*/, int offset) {
    // Nothing is written here, so the total goes back unchanged.
    if (!terrain.terrainData) {
        Log::Error("Error saving file: the terrain has no data");
        return offset;
    }
    const TerrainData& data = *terrain.terrainData;
    const int width = data.Width();
    const int height = data.Height();
    try {
        // A row of samples spans one cell fewer than it has samples: 101 samples over a size of
        // 100 give cells of 1. Both sides need at least two samples. The y part is the full
        // height, by which the sampled height is multiplied.
        const Vector3 cell(data.size.x / static_cast<float>(width - 1), data.size.y,
                           data.size.z / static_cast<float>(height - 1));
        // Only the position is used; the transform's rotation and scale and the apply switches
        // play no part.
        const Vector3 origin = transform.Position();
        // Gathered apart from the writer, so an exception on the way leaves no half-written
        // terrain in the output.
        std::string text;
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const Vector3 vertex = Vector3(static_cast<float>(column) * cell.x,
                                               data.GetHeight(row, column) * cell.y, static_cast<float>(row) * cell.z) +
                                       origin;
                AppendLine(text, "v " + Number(vertex.x) + " " + Number(vertex.y) + " " + Number(vertex.z));
            }
        }
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                // Runs from 0 to 1 along each side, in the same row and column order as the
                // vertices, so that one index fits both.
                AppendLine(text, "vt " + Number(static_cast<float>(column) / static_cast<float>(width - 1)) + " " +
                                     Number(static_cast<float>(row) / static_cast<float>(height - 1)));
            }
        }
        // Adds the 1 that OBJ counts from. Faces name only position and UV, as no normals are
        // written for a terrain.
        const auto corner = [](int index) { return Format("{0}/{0}", index + 1); };
        for (int row = 0; row + 1 < height; ++row) {
            for (int column = 0; column + 1 < width; ++column) {
                // Each cell gives two triangles that share the edge from b to a + 1. In a grid 3
                // wide with offset 0, the first cell has a = 0 and b = 3, giving faces 1, 4, 2 and
                // 4, 5, 2.
                const int a = row * width + column + offset;
                const int b = (row + 1) * width + column + offset;
                AppendLine(text, "f " + corner(a) + " " + corner(b) + " " + corner(a + 1));
                AppendLine(text, "f " + corner(b) + " " + corner(b + 1) + " " + corner(a + 1));
            }
        }
        writer += text;
    } catch (const std::exception& error) {
        Log::Error(std::string("Error saving file: ") + error.what());
    }
    // The running total, not the count added: an offset of 100 and a 3 by 3 grid give 109. It
    // replaces the caller's offset.
    return offset + width * height;
}

// Expects an index already counted from 1 and shifted by the offset.
std::string Exporter::ConstructOBJString(int index) {
    return Format("{0}/{0}/{0}", index);
}

Vector3 Exporter::RotateAroundPoint(const Vector3& point, const Vector3& pivot, const Quaternion& rotation) {
    // Moves the pivot to the origin, rotates, and moves back; with a zero pivot it is a plain
    // rotation.
    return rotation * (point - pivot) + pivot;
}

Vector3 Exporter::MultiplyVec3s(const Vector3& a, const Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Returns how many layers bear the name, ignoring case, and not a position in the list: "Props"
// and "props" together count as 2, and an unused name gives 0. A layer already in the list counts
// itself.
int Exporter::ExistingName(const std::string& name) const {
    const std::string wanted = Text::ToLower(name);
    return static_cast<int>(std::count_if(layers.begin(), layers.end(), [&](const LayerData& layer) {
        return Text::ToLower(layer.layerName) == wanted;
    }));
}

void Exporter::LayerData::Describe(ClassBuilder<LayerData>& type) {
    type.Field("layerName", &LayerData::layerName, Saved | Scripted)
        .Field("selection", &LayerData::selection, Saved | Scripted)
        .Field("allowedObjects", &LayerData::allowedObjects, Saved | Scripted)
        .Field("recursive", &LayerData::recursive, Saved | Scripted)
        .Field("staticOnly", &LayerData::staticOnly, Saved | Scripted)
        .Field("enabled", &LayerData::enabled, Saved | Scripted)
        .Method("Contains", &LayerData::Contains, Scripted);
}

void Exporter::Describe(ClassBuilder<Exporter>& type) {
    type.Field("exportNumber", &Exporter::exportNumber, Saved | Scripted)
        .Field("applyPosition", &Exporter::applyPosition, Saved | Scripted)
        .Field("applyRotation", &Exporter::applyRotation, Saved | Scripted)
        .Field("applyScale", &Exporter::applyScale, Saved | Scripted)
        .Field("dotSceneExporterPath", &Exporter::dotSceneExporterPath, Saved | Scripted)
        .Field("layers", &Exporter::layers, Saved | Scripted)
        .Method("ExportObj", &Exporter::ExportObj, Scripted)
        .Method("ExportTerrain", &Exporter::ExportTerrain, Scripted)
        .Method("ConstructOBJString", &Exporter::ConstructOBJString, Scripted)
        .Method("RotateAroundPoint", &Exporter::RotateAroundPoint, Scripted)
        .Method("MultiplyVec3s", &Exporter::MultiplyVec3s, Scripted)
        .Method("ExistingName", &Exporter::ExistingName, Scripted);
}

}  // namespace LevelExport
