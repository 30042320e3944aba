/*
 * Logs a fixed marker line followed by two text fields that are registered as saved and scripted,
 * so both scene data and scripts can set them.
 */
#include "devtools/misc/SampleScript.h"

#include "core/Debugger.h"

namespace BraskEngine {

using namespace engine;

void SampleScript::Awake() {
    Debugger::Log("SampleScript");
    Debugger::Log(test1);
    Debugger::Log(test3);
}

void SampleScript::Describe(ClassBuilder<SampleScript>& type) {
    type.Field("test1", &SampleScript::test1, Saved | Scripted).Field("test3", &SampleScript::test3, Saved | Scripted);
}

void TestEffect::Describe(ClassBuilder<TestEffect>& /*type*/) {}

}  // namespace BraskEngine
