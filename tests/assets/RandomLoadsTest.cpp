/*
 * Puts the asset depot through thousands of random moves for each seed, over a package of
 * interlinked assets with one bundle file missing and one cut short. Move chooses between a
 * manifest reload, an Act and a frame, and the callback of a Load may call Act again, so requests
 * also arise in the middle of answers. Requests that a cancel, release or reset may drop are
 * marked as excused. At the end the others must have exactly one answer, and once the sets are
 * released nothing may stay loaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <random>

#include "assets/tasks/AsyncBundleLoader.h"
#include "engine/base/Files.h"
#include "engine/base/WorkerPool.h"
#include "engine/content/Bundle.h"
#include "engine/scene/FrameLoop.h"
#include "tests/assets/support/RunningAssets.h"
#include "tests/core/support/GameLog.h"

namespace {

using namespace BraskEngine;
using namespace engine;
using namespace test;

constexpr int kLinks = 24;
constexpr int kSets = 6;
constexpr int kMoves = 3000;

/// An asset that needs others.
class Link : public DataAsset {
    BRASK_CLASS(Link, DataAsset)

    std::vector<Handle<Link>> m_needs;
};

void Link::Describe(ClassBuilder<Link>& type) {
    type.Field("needs", &Link::m_needs, Saved);
}

// Links 0 to 3 need nothing, and each later one needs two with lower numbers, so no circle can
// arise, which the packer would refuse. L13 needs L6 and L1, and L6 in turn needs L3 and L2. L7
// lists L3 twice, which covers a repeated need.
void AddLinks(PackedPackage& package) {
    for (int link = 0; link < kLinks; ++link) {
        const std::string needs = link < 4 ? "" : Format(R"("L{0}.asset", "L{1}.asset")", link / 2, link % 4);
        package.Add(Concat("L", link, ".asset"), Concat(R"({"class": "Link", "needs": [)", needs, "]}"));
    }
}

class RandomLoads : public testing::TestWithParam<int> {
protected:
    struct Request {
        RefSetPtr set;
        AssetLoaderPtr loader;
        int answers = 0;
        bool isExcused = false;  ///< Cancelled, released or reset before its answer.
    };

    static void SetUpTestSuite() { Register<Link>(); }

    std::string FileOf(std::string_view resource) {
        return assets.Package().BundleFile(*ResourcesManager::GetAbNameByResourceName(resource));
    }

    // The count must not be 0, as it is the divisor.
    size_t Pick(size_t count) { return m_random() % count; }
    // Picks from L0 to L24, while the last link is L23, so about one pick in 25 asks for a
    // resource that does not exist.
    std::string AnyName() { return Concat("L", Pick(kLinks + 1)); }
    // Picks among the last eight requests, the ones most likely to be still under way. There must
    // be at least one.
    Request& RecentRequest() { return requests[requests.size() - 1 - Pick(std::min<size_t>(requests.size(), 8))]; }

    void Load() {
        Request& request = requests.emplace_back(sets[Pick(kSets)]);
        request.loader = AssetDepot::LoadAssetAsync(AnyName(), request.set, [this, &request](const AssetLoaderPtr&) {
            ++request.answers;
            // The loader is null until LoadAssetAsync has returned, so an answer that comes within
            // that call starts no further act. One in four of the later answers does.
            if (request.loader && Pick(4) == 0) {
                Act();
            }
        });
    }

    /// Null stands for all sets.
    void Excuse(const RefSetPtr& set) {
        // Requests that have their answer stay unmarked, so they still count as live in the final
        // tally.
        for (Request& request : requests) {
            request.isExcused |= request.answers == 0 && (!set || request.set == set);
        }
    }

    void Cancel(const Request& request) {
        if (request.answers == 0) {
            // The excuse covers the unanswered requests of the whole set, not just the one that is
            // cancelled.
            Excuse(request.set);
            request.loader->Cancel(false);
        }
    }

    void Release(const RefSetPtr& set) {
        Excuse(set);
        set->ReleaseRef();
    }

    /// Anything that a callback may do too.
    void Act() {
        // Out of 100 rolls, 50 load, 15 change a priority, 7 cancel, 16 release a set, 4 load
        // synchronously, 6 ask for the waiting unload and 2 reset the depot.
        const size_t roll = Pick(100);
        if (roll < 50) {
            Load();
        } else if (roll < 65) {
            RecentRequest().loader->ChangePriority();
        } else if (roll < 72) {
            Cancel(RecentRequest());
        } else if (roll < 88) {
            Release(sets[Pick(kSets)]);
        } else if (roll < 92) {
            AssetDepot::LoadAsset(Concat("L", Pick(kLinks)), sets[Pick(kSets)]);
        } else if (roll < 98) {
            ResourcesManager::SetReleaseWaitUnload(true);
        } else {
            Excuse(nullptr);
            AssetDepot::ResetLoad();
        }
    }

    void Move() {
        const size_t roll = Pick(400);
        if (roll == 0) {
            assets.LoadManifest();
            // Loading the manifest runs frames, in which requests may still be answered. Marking
            // after it excuses just those that are left without an answer.
            Excuse(nullptr);
        } else if (roll < 200) {
            Act();
        } else {
            // With the workers idle, what the frame finds finished depends less on thread timing,
            // which helps a seed to replay the same way.
            WorkerPool::Shared().WaitUntilIdle();
            FrameLoop::RunFrame(0.25);
        }
    }

    RunningAssets assets{AddLinks};
    std::vector<RefSetPtr> sets;
    // A deque, because the callbacks keep references to their requests, and adding at the end of a
    // deque leaves those valid. A vector would move its elements.
    std::deque<Request> requests;

private:
    std::mt19937 m_random{static_cast<uint32_t>(GetParam())};
};

TEST_P(RandomLoads, AnswerEachLiveRequestOnceAndLeaveNothingLoaded) {
    const LogCapture errors;
    const GameLog log;
    const int openBefore = Bundle::OpenCount();
    // L5 has no file and L3 holds 30 bytes at most, so loads of these, and of links that need
    // them, run into failures. Both are spoilt after packing, so the manifest still lists them.
    Files::Remove(FileOf("L5"));
    Files::Write(FileOf("L3"), Files::Read(FileOf("L3")).substr(0, 30));
    ResourcesManager::SetABLoaderMaxCount(2);
    ResourcesManager::SetUnloadTime(0.5f);
    ResourcesManager::SetEachUnloadTime(1);
    std::generate_n(std::back_inserter(sets), kSets, RefSet::New);

    // RecentRequest needs a request to pick from, so one is made before the first random move.
    Load();
    for (int move = 0; move < kMoves; ++move) {
        Move();
    }
    assets.Settle();
    for (const Request& request : requests) {
        ASSERT_LE(request.answers, 1);
        ASSERT_TRUE(request.answers == 1 || request.isExcused);
    }
    // Guards against an empty success: more than a quarter of the requests must have run without
    // an excuse.
    EXPECT_GT(std::ranges::count(requests, false, &Request::isExcused), requests.size() / 4);

    for (const RefSetPtr& set : sets) {
        set->ReleaseRef();
    }
    // Unloading is spread over time, so the game's clock runs on for 20 seconds. The wait and the
    // one further frame let work that was still with the workers come to its end.
    assets.RunFor(20);
    WorkerPool::Shared().WaitUntilIdle();
    assets.RunFor(0.1);
    EXPECT_EQ(AssetDepot::LoadedBundleCount(), 0);
    EXPECT_EQ(AsyncBundleLoader::CurCount(), 0);
    EXPECT_EQ(Bundle::OpenCount(), openBefore);
    for (const char* complaint : {"exp:", "free error", "PendingUnload name", "assetbundle is null"}) {
        EXPECT_FALSE(log.Contains(complaint)) << complaint;
    }
}

// The end of the range is exclusive, so the seeds are 1 to 6.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomLoads, testing::Range(1, 7));

}  // namespace
