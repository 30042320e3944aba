/*
 * Plays three bullet-time clips on one timeline and checks the time scale that comes out at chosen
 * moments. Clip() builds a clip with its speed and eases, a track carries the clips, and a
 * director evaluates the track by hand. SetTime picks the moment and Evaluate applies it, so the
 * scale is read after both.
 */
#include "engine/scene/GameObject.h"
#include "engine/scene/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "render/post/drivers/MWBulletTime.h"
#include "tests/engine/scene/support/FreshScene.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TimelineClip Clip(float speed, double start, double duration, double easeIn, double easeOut) {
    TimelineClip clip;
    clip.start = start;
    clip.duration = duration;
    clip.easeInDuration = easeIn;
    clip.easeOutDuration = easeOut;
    auto asset = std::make_shared<MWBulletTimeClipAsset>();
    asset->speed = speed;
    clip.asset = asset;
    return clip;
}

TEST(BulletTimeTest, TheTimeScaleIsTheWeightedSumOfTheClipsSpeedsAndOneOutsideThem) {
    const test::FreshScene fresh;
    const Handle<TimelineAsset> timeline = CreateObject<TimelineAsset>();
    auto track = std::make_shared<MWBulletTimeTrack>();
    track->name = "Bullet time";
    // Between 1 and 2 the first eases out as the second eases in: at 1.4 their weights are 0.6 and 0.4. The last
    // clip eases in from 4, and counts only once its weight passes 0.0001.
    track->clips = {Clip(0.5f, 0, 2, 0, 1), Clip(0.2f, 1, 2, 1, 0), Clip(0.9f, 4, 1, 1, 0)};
    timeline->tracks = {track};
    timeline->fixedDuration = 6;
    timeline->durationMode = TimelineAsset::DurationMode::FixedLength;
    const Handle<GameObject> object = GameObject::Create("Cut");
    PlayableDirector& director = *object->AddComponent<PlayableDirector>();
    director.timeUpdateMode = DirectorUpdateMode::Manual;
    director.SetPlayableAsset(timeline);
    director.Play();

    // The weights are not filled up to one: at 4.5 the last clip is half eased in and gives 0.5 *
    // 0.9 = 0.45. At 4.00005 its weight is 0.00005, too little to count, so the scale is 1 and not
    // nearly 0.
    const struct {
        double time;
        float scale;
    } kTimes[] = {{0.5, 0.5f}, {1.4, 0.6f * 0.5f + 0.4f * 0.2f}, {2.5, 0.2f}, {3.5, 1}, {4.00005, 1}, {4.5, 0.45f}};
    for (const auto& row : kTimes) {
        SCOPED_TRACE(row.time);
        director.SetTime(row.time);
        director.Evaluate();
        EXPECT_NEAR(Time::TimeScale(), row.scale, 1e-5f);
    }
    // Stopping in the middle of a clip must give the normal speed back, or the slow motion would
    // outlast the cut.
    director.SetTime(1.4);
    director.Evaluate();
    director.Stop();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    DestroyImmediate(object);
    DestroyImmediate(timeline);
}

}  // namespace
