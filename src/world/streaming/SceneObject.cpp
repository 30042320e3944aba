/*
 * Registers the members of the streaming records with the engine's type descriptions, each under
 * its own name and open to both saving and scripts. The records nest: a SceneObject holds the
 * nodes and the dynamic objects, and a node holds its transforms and lightmaps. A member added to
 * one of the structs stays unregistered until it is listed here as well.
 */
#include "world/streaming/SceneObject.h"

#include "engine/object/MathTypes.h"

using namespace engine;

// A record that nothing fills in stands at the origin, unrotated, at scale 1 and shown.
void TransData::Describe(ClassBuilder<TransData>& type) {
    type.Constructor<>()
        .Field("pX", &TransData::pX, Saved | Scripted)
        .Field("pY", &TransData::pY, Saved | Scripted)
        .Field("pZ", &TransData::pZ, Saved | Scripted)
        .Field("rX", &TransData::rX, Saved | Scripted)
        .Field("rY", &TransData::rY, Saved | Scripted)
        .Field("rZ", &TransData::rZ, Saved | Scripted)
        .Field("sX", &TransData::sX, Saved | Scripted)
        .Field("sY", &TransData::sY, Saved | Scripted)
        .Field("sZ", &TransData::sZ, Saved | Scripted)
        .Field("bShow", &TransData::bShow, Saved | Scripted);
}

void LightData::Describe(ClassBuilder<LightData>& type) {
    type.Constructor<>()
        .Field("lightIndex", &LightData::lightIndex, Saved | Scripted)
        .Field("lightOffsetX", &LightData::lightOffsetX, Saved | Scripted)
        .Field("lightOffsetY", &LightData::lightOffsetY, Saved | Scripted)
        .Field("lightOffsetZ", &LightData::lightOffsetZ, Saved | Scripted)
        .Field("lightOffsetW", &LightData::lightOffsetW, Saved | Scripted);
}

// The first entry of trans belongs to the object itself, so a template with two direct children
// has three entries, and its second child is at index 2.
void SceneNode::Describe(ClassBuilder<SceneNode>& type) {
    type.Constructor<>()
        .Field("path", &SceneNode::path, Saved | Scripted)
        .Field("name", &SceneNode::name, Saved | Scripted)
        .Field("trans", &SceneNode::trans, Saved | Scripted)
        .Field("lights", &SceneNode::lights, Saved | Scripted)
        .Field("Center", &SceneNode::Center, Saved | Scripted)
        .Field("Radius", &SceneNode::Radius, Saved | Scripted);
}

// The index defaults to 0 here, whereas the lightIndex of LightData defaults to -1.
void DynamicObject::Describe(ClassBuilder<DynamicObject>& type) {
    type.Constructor<>()
        .Field("parentName", &DynamicObject::parentName, Saved | Scripted)
        .Field("bakedObjectName", &DynamicObject::bakedObjectName, Saved | Scripted)
        .Field("bakedObjectIndex", &DynamicObject::bakedObjectIndex, Saved | Scripted)
        .Field("lightmapIndex", &DynamicObject::lightmapIndex, Saved | Scripted)
        .Field("lightmapScaleOffset", &DynamicObject::lightmapScaleOffset, Saved | Scripted);
}

void SceneObject::Describe(ClassBuilder<SceneObject>& type) {
    type.Field("minX", &SceneObject::minX, Saved | Scripted)
        .Field("minZ", &SceneObject::minZ, Saved | Scripted)
        .Field("maxX", &SceneObject::maxX, Saved | Scripted)
        .Field("maxZ", &SceneObject::maxZ, Saved | Scripted)
        .Field("AllObjectArray", &SceneObject::AllObjectArray, Saved | Scripted)
        .Field("arrDynamicObjects", &SceneObject::arrDynamicObjects, Saved | Scripted);
}
