/*
 * Checks how volumes become the settings a layer renders with, and who owns the profiles, sheets
 * and bundles behind them. The usual path is to add a volume, give it an effect, run a frame, then
 * read the layer's blended value and perhaps a pixel. Priority, distance, weight, the enabled
 * state and the layer mask each decide whether, or in what order, a volume counts. A photo filter
 * declared here for the tests takes its own path, and the last tests cover errors and object
 * identity without drawing.
 */
#include "engine/base/Error.h"
#include "engine/graphics/Shader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "render/post/core/PostProcessManager.h"
#include "render/post/core/PropertySheet.h"
#include "render/post/effects/MWBlackScreen.h"
#include "render/post/effects/MWBloom.h"
#include "tests/engine/scene/support/FreshScene.h"
#include "tests/render/support/PostStage.h"

namespace {

using namespace engine;
using namespace PostProcessing;
using test::LooksLike;

constexpr Color kMark = {0.8f, 0.5f, 0.2f};

/// A filter that draws nothing of its own, to take the photo filters' path.
class TestFilter : public PhotoFilterSettings {
    BRASK_CLASS(TestFilter, PhotoFilterSettings)

public:
    // The default of 0 makes a partial blend easy to tell from the volume's full value.
    FloatParameter strength{0.0f};
};

class TestFilterRenderer : public PostProcessEffectRenderer<TestFilter> {
public:
    void Render(PostProcessRenderContext&) override {}
};

void TestFilter::Describe(ClassBuilder<TestFilter>& type) {
    type.Field("strength", &TestFilter::strength, Saved);
}

class PostVolumesTest : public test::FreshSceneTest, public test::PostStage {
protected:
    // Runs once, before the first fixture is built, so that each test's layer is made with the
    // filter already declared. The declaration comes before the base settings are created so that
    // they can include it.
    static void SetUpTestSuite() {
        PostProcessAttribute::Declare<TestFilter, TestFilterRenderer>(PostProcessEvent::AfterStack, "Test/Filter");
        PostProcessManager::instance().CreateBaseSettings();
    }

    PostVolumesTest() { AddQuad({0, 0, 64, 64}, Solid(kMark)); }

    static PostProcessVolume& AddVolume(bool isGlobal, float priority = 0) {
        PostProcessVolume& volume = *GameObject::Create("Volume")->AddComponent<PostProcessVolume>();
        volume.isGlobal = isGlobal;
        volume.priority = priority;
        return volume;
    }

    // Asking for the profile gives the volume one of its own, so effects added here reach no other
    // volume. A profile refuses a second effect of the same kind, so call this once per kind and
    // volume.
    template <class T>
    static T& EffectOf(PostProcessVolume& volume) {
        T& settings = volume.profile()->AddSettings<T>();
        settings.enabled.Override(true);
        return settings;
    }

    float BlendedPercent() const { return Blended<MWBlackScreen>().m_BlackScreenPercent.value; }
};

TEST_F(PostVolumesTest, TheVolumeOfHigherPriorityIsAppliedLast) {
    // The stronger volume is added first on purpose: applied in order of creation, the result
    // would be 0.2.
    EffectOf<MWBlackScreen>(AddVolume(true, 2)).m_BlackScreenPercent.Override(0.6f);
    EffectOf<MWBlackScreen>(AddVolume(true, 1)).m_BlackScreenPercent.Override(0.2f);
    RunFrame();
    EXPECT_FLOAT_EQ(BlendedPercent(), 0.6f);
    // A black screen of 0.6 leaves 0.4 of the mark's brightness.
    EXPECT_THAT(Pixel(10, 10), LooksLike(Scaled(kMark, 0.4f)));
}

TEST_F(PostVolumesTest, ALocalVolumeBlendsInWithDistance) {
    PostProcessVolume& volume = AddVolume(false);
    volume.GetGameObject()->AddComponent<BoxCollider>();
    volume.blendDistance = 4;
    // Blended from the default of 1 toward 0.
    EffectOf<MWBlackScreen>(volume).m_BlackScreenPercent.Override(0);
    const Handle<GameObject> trigger = GameObject::Create("Trigger");
    Layer().volumeTrigger = trigger->GetTransform();
    // The weight is 1 - (outside / 2)² / 4². At 4 that is 1 - 4/16 = 0.75, which takes the
    // percentage from 1 down to 0.25; at 6 it is 1 - 9/16, which leaves 9/16. At 9, 4.5² is 20.25
    // and exceeds 16, so the volume no longer applies.
    const struct {
        float outside;
        bool applies;
        float percent;
    } kPlaces[] = {
        // Half the way out, squared, against the blend distance squared.
        {0, true, 0},
        {4, true, 1 - 0.75f},
        {6, true, 1 - (1 - 9.0f / 16)},
        {9, false, 1},
    };
    for (const auto& place : kPlaces) {
        SCOPED_TRACE(place.outside);
        // The box reaches 0.5 from its centre, so the offset is counted from its face.
        trigger->GetTransform()->SetPosition({0.5f + place.outside, 0, 0});
        RunFrame();
        // The volume switches the effect on, so out of its reach the setting falls back to off.
        EXPECT_EQ(Blended<MWBlackScreen>().enabled.value, place.applies);
        if (place.applies) {
            EXPECT_NEAR(BlendedPercent(), place.percent, 1e-5f);
            EXPECT_THAT(Pixel(10, 10), LooksLike(Scaled(kMark, 1 - place.percent)));
        } else {
            EXPECT_THAT(Pixel(10, 10), LooksLike(kMark));
        }
    }
    // The former trigger is moved to the middle of the box, so only the layer's lack of a trigger
    // can keep the local volume out.
    Layer().volumeTrigger = nullptr;
    trigger->GetTransform()->SetPosition({});
    RunFrame();
    EXPECT_FALSE(Blended<MWBlackScreen>().enabled.value);
}

TEST_F(PostVolumesTest, AVolumeCountsWhileEnabledAndWeighted) {
    PostProcessVolume& volume = AddVolume(true);
    EffectOf<MWBlackScreen>(volume).m_BlackScreenPercent.Override(0);
    volume.weight = 0.5f;
    RunFrame();
    // Halfway from the default of 1 to the volume's 0.
    EXPECT_FLOAT_EQ(BlendedPercent(), 0.5f);
    volume.weight = 0;
    RunFrame();
    // A weight of 0 counts as no volume at all: not even the switch that turns the effect on comes
    // through.
    EXPECT_FALSE(Blended<MWBlackScreen>().enabled.value);
    // The weight is restored so that the disabled state alone keeps the volume out.
    volume.weight = 1;
    volume.SetEnabled(false);
    RunFrame();
    EXPECT_FALSE(Blended<MWBlackScreen>().enabled.value);
}

TEST_F(PostVolumesTest, APhotoFilterSnapsToItsVolumeAndThePictureIsEncodedOnce) {
    PostProcessVolume& volume = AddVolume(true);
    // Blended at this weight, the strength would be 0 + 10 * 0.2 = 2; a photo filter has to take
    // the full 10.
    volume.weight = 0.2f;
    EffectOf<TestFilter>(volume).strength.Override(10);
    // Blended, as the bloom stays off.
    volume.profile()->AddSettings<MWBloom>().m_BloomIntensity.Override(10);
    RunFrame();
    EXPECT_FLOAT_EQ(Blended<TestFilter>().strength.value, 10);
    // From the default of 0.6 toward 10 by 0.2 is 2.48, so an ordinary effect in the same volume
    // still blends.
    EXPECT_FLOAT_EQ(Blended<MWBloom>().m_BloomIntensity.value, 0.6f + (10 - 0.6f) * 0.2f);
    EXPECT_THAT(Pixel(10, 10), LooksLike(kMark, 3));
    // Without the filter the frame takes the other path and must look the same. Encoding a second
    // time, or leaving it out, would change the brightness on one of them.
    volume.SetEnabled(false);
    RunFrame();
    EXPECT_THAT(Pixel(10, 10), LooksLike(kMark, 3));
}

TEST_F(PostVolumesTest, APhotoFilterTakesThePlaceOfTheExclusion) {
    Material& excluded = NewMaterial("scene/Unlit.shader");
    excluded.SetMainColor(Color::Green());
    excluded.SetFloat("_PPExclude", 128);
    AddQuad({40, 8, 16, 16}, excluded);
    PostProcessVolume& volume = AddVolume(true);
    EffectOf<MWBlackScreen>(volume).m_BlackScreenPercent.Override(1);
    Layer().isPPExcludeRequired = true;
    RunFrame();
    EXPECT_THAT(Pixel(48, 16), LooksLike(Color::Green()));
    // The filter joins the same volume and the layer still asks for the exclusion, yet the
    // excluded quad now goes black like the rest.
    EffectOf<TestFilter>(volume);
    RunFrame();
    EXPECT_THAT(Pixel(48, 16), LooksLike(Color::Black()));
    EXPECT_THAT(Pixel(10, 40), LooksLike(Color::Black()));
}

TEST_F(PostVolumesTest, AVolumeRegisteringTellsTheSubscribers) {
    int added = 0;
    // Kept in a variable because the same action has to be given again to unsubscribe it.
    const Action<> count = [&added] { ++added; };
    PostProcessManager::instance().m_AddFunc += count;
    AddVolume(true);
    PostProcessManager::instance().m_AddFunc -= count;
    // Added after unsubscribing, so it must not raise the count.
    AddVolume(true);
    EXPECT_EQ(added, 1);
}

TEST_F(PostVolumesTest, AQuickVolumeIsAGlobalOneOnItsLayer) {
    MWBlackScreen& black = *PostProcessEffectSettings::Create(ClassOf<MWBlackScreen>())->As<MWBlackScreen>();
    black.enabled.Override(true);
    black.m_BlackScreenPercent.Override(0.5f);
    PostProcessVolume& volume = PostProcessManager::instance().QuickVolume(3, 5, {&black});
    EXPECT_EQ(volume.GetGameObject()->Name(), "Quick Volume");
    EXPECT_EQ(volume.GetGameObject()->Layer(), 3);
    EXPECT_TRUE(volume.isGlobal);
    RunFrame();
    EXPECT_FLOAT_EQ(BlendedPercent(), 0.5f);
    EXPECT_EQ(PostProcessManager::instance().GetHighestPriorityVolume(Layer()), &volume);
    // The mask now names every layer but the volume's own, so its effect disappears although the
    // volume still exists.
    Layer().volumeLayer = ~(1 << 3);
    RunFrame();
    EXPECT_FALSE(Blended<MWBlackScreen>().enabled.value);
}

TEST_F(PostVolumesTest, AVolumesOwnProfileIsACopyOfTheSharedOne) {
    PostProcessProfile& shared = *CreateObject<PostProcessProfile>();
    shared.AddSettings<MWBlackScreen>().m_BlackScreenPercent.Override(0.5f);
    PostProcessVolume& volume = AddVolume(true);
    volume.sharedProfile = &shared;
    EXPECT_FALSE(volume.HasInstantiatedProfile());
    // Until its own profile is asked for, the volume refers to the shared one. The call on the
    // next line makes the copy.
    EXPECT_EQ(volume.profileRef(), &shared);
    MWBlackScreen* own = volume.profile()->GetSetting<MWBlackScreen>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(volume.HasInstantiatedProfile());
    // The settings inside are copied too, not just the list of them, so a change to the volume's
    // own does not reach the shared profile.
    EXPECT_NE(own, shared.GetSetting<MWBlackScreen>());
    EXPECT_FLOAT_EQ(own->m_BlackScreenPercent.value, 0.5f);
    EXPECT_TRUE(own->m_BlackScreenPercent.overrideState);
}

TEST_F(PostVolumesTest, AProfileHoldsOneOfEachKind) {
    PostProcessProfile& profile = *CreateObject<PostProcessProfile>();
    profile.AddSettings<MWBloom>();
    // The inner catch checks the message and throws the error on, as the outer check sees only its
    // type.
    EXPECT_THROW(
        {
            try {
                profile.AddSettings<MWBloom>();
            } catch (const Error& error) {
                EXPECT_STREQ(error.what(), "Effect already exists in the stack");
                throw;
            }
        },
        Error);
    EXPECT_TRUE(profile.HasSettings<MWBloom>());
    MWBloom* bloom = nullptr;
    EXPECT_TRUE(profile.TryGetSettings(bloom));
    EXPECT_NE(bloom, nullptr);
    profile.RemoveSettings(ClassOf<MWBloom>());
    EXPECT_FALSE(profile.HasSettings<MWBloom>());
    // Removing a kind that is no longer there is an error, and so is adding a class that is not an
    // effect's settings.
    EXPECT_THROW(profile.RemoveSettings(ClassOf<MWBloom>()), Error);
    EXPECT_THROW(profile.AddSettings(ClassOf<PostProcessProfile>()), Error);
}

TEST_F(PostVolumesTest, TheSheetFactoryRefusesAMissingShader) {
    PropertySheetFactory factory;
    EXPECT_THROW(factory.Get(Handle<Shader>()), Error);
    EXPECT_THROW(factory.Get("No/Such/Shader"), Error);
    PropertySheet& sheet = factory.Get(&Shader::ErrorShader());
    // Compares addresses: asking again for the same shader returns the sheet already made.
    EXPECT_EQ(&factory.Get(&Shader::ErrorShader()), &sheet);
    // The material is named after the part of the shader's name behind the last slash. With no
    // slash, the search result plus 1 wraps round to 0 and the whole name is used.
    EXPECT_EQ(sheet.material->Name(), "PostProcess - " + Shader::ErrorShader().Name().substr(
                                                             Shader::ErrorShader().Name().find_last_of('/') + 1));
}

TEST_F(PostVolumesTest, TheBundlesLastAcrossADisableOnlyWhenAsked) {
    // Kept only to compare addresses, so it shows whether the bundle survived or was made anew.
    PostProcessBundle* before = &Layer().GetBundle<MWBloom>();
    // Set before the layer is disabled, as it has to be known by the time the bundles would be
    // dropped.
    Layer().InitBundleOnce = true;
    Layer().SetEnabled(false);
    Layer().SetEnabled(true);
    EXPECT_EQ(&Layer().GetBundle<MWBloom>(), before);
    // The override made here must be gone after the reset, which the next check reads from the
    // override state and not from the value.
    Layer().GetOverrideBundle(ClassOf<MWBloom>()).settings->enabled.Override(true);
    Layer().ResetOverrideBundle();
    EXPECT_FALSE(Layer().GetOverrideBundle(ClassOf<MWBloom>()).settings->enabled.overrideState);
    EXPECT_THROW(Layer().GetBundle(ClassOf<PostProcessProfile>()), Error);
}

}  // namespace
