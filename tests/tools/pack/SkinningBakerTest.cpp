/*
 * Compares poses baked into a texture with the poses of an ordinary skinned hero, by layout, by
 * vertex position and by rendered pixels. The fixture bakes the hero from one package, then puts
 * the baked files into a second one that holds both the hero and a crowd member drawn from them.
 * Show sets the two to the same state and time with their animators stopped, and frames have to
 * run before a test looks at the result. For the vertex comparison both sides go through Blend and
 * differ only in where the bone matrices come from, so a gap points to the matrices.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "character/baked/TARunSkinnedMeshGPUInstance.h"
#include "engine/animation/Animator.h"
#include "engine/base/Files.h"
#include "engine/graphics/BackBuffer.h"
#include "engine/graphics/MaterialPropertyBlock.h"
#include "engine/graphics/MeshFilter.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkinnedMeshRenderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Instantiate.h"
#include "tests/engine/animation/support/Hero.h"
#include "tests/engine/content/support/PackedContent.h"
#include "tests/engine/math/support/Near.h"
#include "tests/render/support/PipelineStage.h"
#include "tools/pack/SkinningBaker.h"

namespace {

using namespace engine;
using brask::pack::BakedSkinning;

constexpr char kWeapon[] = "Tweapon01";

/// A crowd member of the hero: his mesh, drawn from the baked texture, and a hidden animator over no bones.
constexpr char kCrowdMember[] = R"({"components": {
    "MeshFilter": {"sharedMesh": "hero.glb#Body"},
    "MeshRenderer": {},
    "TARunSkinnedMeshGPUInstance": {"prefabAnimator": "@Hidden", "jointTrans": ["@Weapon"],
        "BakedAnimationTex": "hero_crowd_bytes.bytes#texture", "AllBoneAnimation": "hero_crowd_info.asset"}},
    "children": [{"name": "Hidden", "components": {"Animator": {"runtimeAnimatorController": "hero.controller"}}},
                 {"name": "Weapon"}]})";

// Searches depth first, the node itself before its children, so the first match in that order
// wins. The result is null if no node has the name.
Transform* FindByName(Transform& root, std::string_view name) {
    if (root.Name() == name) {
        return &root;
    }
    for (Transform* child : root.Children()) {
        if (Transform* found = FindByName(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

// Climbs from the node and puts each parent's name in front, stopping short of the root: for a
// Hand under Hips under the root it gives "Hips/Hand". The baker takes its joints in this form.
std::string PathBelow(const Transform& root, const Transform& node) {
    std::string path(node.Name());
    for (const Transform* parent = node.Parent().Get(); parent && parent != &root; parent = parent->Parent().Get()) {
        path = std::string(parent->Name()) + "/" + path;
    }
    return path;
}

/// Bakes the hero, with the weapon's place, from a package of its own.
BakedSkinning BakeHero() {
    test::PackedContent source;
    test::AddHero(source);
    const Handle<GameObject> hero = Instantiate(&source.Load<GameObject>("hero.prefab"));
    const std::string weapon = PathBelow(*hero->GetTransform(), *FindByName(*hero->GetTransform(), kWeapon));
    BakedSkinning baked = brask::pack::BakeSkinning(*hero, {.joints = {weapon}});
    // The instance was made from the package's prefab, so it goes before the package is unloaded.
    DestroyImmediate(hero.Get());
    source.Unload();
    return baked;
}

/// One pose, shown by a skinned hero and by a crowd member.
struct Pair {
    const char* state;
    int frame;  ///< Of the baked ones.
    Handle<SkinnedMeshRenderer> skinned;
    Handle<TARunSkinnedMeshGPUInstance> baked;
};

class SkinningBakerTest : public ::testing::Test {
protected:
    SkinningBakerTest() : baked(BakeHero()) {
        test::AddHero(content);
        const test::TempFolder folder;
        // The stem gives hero_crowd_info.asset and hero_crowd_bytes.bytes, the names by which
        // kCrowdMember refers to them. A change here has to be made there too.
        brask::pack::WriteBakedSkinning(baked, folder.Path(), "hero_crowd");
        for (const char* file : {"hero_crowd_info.asset", "hero_crowd_bytes.bytes"}) {
            content.AddFile(file, Files::Join(folder.Path(), file));
        }
        content.Add("crowd.prefab", kCrowdMember);
    }

    ~SkinningBakerTest() override {
        // The body of a destructor runs before the members are destroyed, so the instances are
        // gone while the package they came from still exists.
        for (const Handle<GameObject>& shown : m_shown) {
            DestroyImmediate(shown.Get());
        }
    }

    // Looks a state up by the hash of its name, the key that the baked data carries. The state has
    // to be one of the baked ones, for the result is dereferenced as it is.
    const GPUSkinningBoneAnimation& Animation(std::string_view state) const {
        return *std::ranges::find(baked.animations, Animator::StringToHash(state),
                                  &GPUSkinningBoneAnimation::animatorStateNameHash);
    }

    /// Both stand still at the time where the baker sampled that frame.
    Pair Show(const char* state, int frame, const Vector3& place) {
        // The divisor is half a frame less than the last index. With 31 baked frames, frame 7 lies
        // at 7 / 29.5, about 0.237, and not at 7 / 30.
        const float time = static_cast<float>(frame) / (static_cast<float>(Animation(state).frameArrayLength) - 1.5f);
        const Handle<GameObject> hero = Instantiate(&content.Load<GameObject>("hero.prefab"));
        const Handle<GameObject> member = Instantiate(&content.Load<GameObject>("crowd.prefab"));
        m_shown.insert(m_shown.end(), {hero, member});
        const Handle<SkinnedMeshRenderer> skinned = hero->GetComponentInChildren<SkinnedMeshRenderer>();
        const Handle<TARunSkinnedMeshGPUInstance> instance = member->GetComponent<TARunSkinnedMeshGPUInstance>();
        for (Animator* animator : {hero->GetComponent<Animator>().Get(), instance->prefabAnimator.Get()}) {
            // At speed zero the time given to Play stays put however many frames a test runs.
            animator->SetSpeed(0);
            animator->Play(state, 0, time);
        }
        // The hero has to move first, as the crowd member is placed by the world position of the
        // hero's body just below.
        hero->GetTransform()->SetPosition(place);
        // The crowd member's renderer stands where the hero's does.
        const Transform& body = *skinned->GetTransform();
        member->GetTransform()->SetPositionAndRotation(body.Position(), body.Rotation());
        return {state, frame, skinned, instance};
    }

    static void RunFrames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            FrameLoop::RunFrame(1.0 / 30);
        }
    }

    /// The mesh's vertices as the skinned renderer places them, in its object's space.
    static std::vector<Vector3> SkinnedVertices(const SkinnedMeshRenderer& renderer) {
        const Mesh& mesh = *renderer.SharedMesh();
        const Matrix4x4 toObject = renderer.GetTransform()->WorldToLocalMatrix();
        std::vector<Matrix4x4> skin;
        for (size_t bone = 0; bone < mesh.BindPoses().size(); ++bone) {
            // Read from right to left: the bind pose takes a vertex from the mesh into the bone's
            // space, the bone takes it into the world, and toObject takes it into the renderer's
            // space. Bones and bind poses share one index.
            skin.push_back(toObject * renderer.Bones()[bone]->LocalToWorldMatrix() * mesh.BindPoses()[bone]);
        }
        return Blend(mesh, [&](int bone) { return skin[bone]; });
    }

    /// As the baked shader places them: the column that "_FrameIndex" picks, four rows of each bone.
    static std::vector<Vector3> BakedVertices(const TARunSkinnedMeshGPUInstance& instance) {
        MaterialPropertyBlock block;
        instance.GetComponent<MeshRenderer>()->GetPropertyBlock(block);
        const auto& texture = static_cast<const Texture2D&>(*instance.BakedAnimationTex);
        // "_FrameIndex" is a fraction of the texture's width. On a texture 200 wide, 0.25 picks
        // column 50, and 1.0 would give 200, which the clamp turns into the last column, 199.
        const int column = std::clamp(
            static_cast<int>(std::floor(block.GetFloat("_FrameIndex") * static_cast<float>(texture.Width()))), 0,
            texture.Width() - 1);
        const Mesh& mesh = *instance.GetComponent<MeshFilter>()->SharedMesh();
        return Blend(mesh, [&](int bone) {
            Matrix4x4 matrix;
            for (int row = 0; row < 4; ++row) {
                // The four rows of a bone lie together, so bone 3 has rows 12 to 15. The four
                // channels of a texel are one row of the matrix.
                const Color texel = texture.GetPixel(column, bone * 4 + row);
                matrix.SetRow(row, {texel.r, texel.g, texel.b, texel.a});
            }
            return matrix;
        });
    }

    // Adds up the four bone matrices of a vertex by weight and moves the vertex by the sum: with
    // weights 0.75 and 0.25, three quarters of the first matrix and one quarter of the second.
    // boneMatrix is called for all four slots, those of weight zero included, so their bone
    // indices have to be valid too.
    template <class BoneMatrix>
    static std::vector<Vector3> Blend(const Mesh& mesh, BoneMatrix boneMatrix) {
        std::vector<Vector3> placed;
        for (size_t vertex = 0; vertex < mesh.Vertices().size(); ++vertex) {
            const BoneWeight& weight = mesh.BoneWeights()[vertex];
            Matrix4x4 blended = Matrix4x4::Zero();
            for (int slot = 0; slot < 4; ++slot) {
                const Matrix4x4 bone = boneMatrix(weight.bones[slot]);
                for (int element = 0; element < 16; ++element) {
                    blended[element] += bone[element] * weight.weights[slot];
                }
            }
            placed.push_back(blended.MultiplyPoint3x4(mesh.Vertices()[vertex]));
        }
        return placed;
    }

    // The greatest distance between vertices of the same index, so both lists must come from the
    // same mesh order. Vertices that one list has beyond the other are left out, and an empty list
    // gives 0.
    static float LargestGap(const std::vector<Vector3>& a, const std::vector<Vector3>& b) {
        float gap = 0;
        for (size_t vertex = 0; vertex < std::min(a.size(), b.size()); ++vertex) {
            gap = std::max(gap, Vector3::Distance(a[vertex], b[vertex]));
        }
        return gap;
    }

    // Declared before content, so BakeHero has made and unloaded its own package before this one
    // is constructed.
    BakedSkinning baked;
    test::PackedContent content;

private:
    std::vector<Handle<GameObject>> m_shown;
};

TEST_F(SkinningBakerTest, LaysOutAColumnForEachFrameOfEachStateAndFourRowsForEachBone) {
    EXPECT_EQ(
        baked.boneCount,
        static_cast<int>(
            content.Load<GameObject>("hero.prefab").GetComponentInChildren<SkinnedMeshRenderer>()->Bones().size()));
    ASSERT_EQ(baked.animations.size(), 5u) << "the controller's five states";
    // The first column of the next state. States of 31 and 25 frames start at 0 and 31, and a
    // third would start at 56, with no column between them.
    int column = 0;
    for (size_t index = 0; index < baked.animations.size(); ++index) {
        const GPUSkinningBoneAnimation& animation = baked.animations[index];
        EXPECT_EQ(animation.frameStartIndex, column);
        // 30 frames a second, and the end as well.
        EXPECT_EQ(animation.frameArrayLength, std::lround(animation.animLength * 30) + 1);
        EXPECT_EQ(animation.jointFrameArray.size(), static_cast<size_t>(animation.frameArrayLength));
        EXPECT_EQ(baked.sampled[index].frameArray.size(), static_cast<size_t>(animation.frameArrayLength));
        EXPECT_EQ(baked.sampled[index].animFps, 30);
        column += animation.frameArrayLength;
    }
    EXPECT_EQ(baked.totalAnimationFrameCount, column);
    // A texel takes 8 bytes: four channels, each a half float of two bytes.
    EXPECT_EQ(baked.textureBytes.size(), static_cast<size_t>(column * 4 * baked.boneCount * 8));
    EXPECT_EQ(Animation("Walk").animatorStateNameHash, Animator::StringToHash("Walk"));
}

TEST_F(SkinningBakerTest, ABakedCrowdShowsThePosesOfSkinnedHeroesEachAtItsOwnFrame) {
    std::vector<Pair> pairs;
    const struct {
        const char* state;
        int frame;
    } kPoses[] = {{"Walk", 0}, {"Walk", 7}, {"Run", 3}, {"Attack", 12}, {"Jump", 9}};
    for (const auto& [state, frame] : kPoses) {
        // The pairs stand at x = 0, 2, 4, 6 and 8, since size() is read before the new pair is
        // added. Vertices are compared in the space of their own object, so these places do not
        // enter into the gaps.
        pairs.push_back(Show(state, frame, {2.0f * static_cast<float>(pairs.size()), 0, 0}));
    }
    RunFrames(2);
    for (const Pair& pair : pairs) {
        const std::vector<Vector3> skinned = SkinnedVertices(*pair.skinned);
        // Half floats keep about three decimal digits.
        EXPECT_LT(LargestGap(BakedVertices(*pair.baked), skinned), 0.005f) << pair.state << " " << pair.frame;
        // Without this a comparison of poses that are all alike would pass as well. Another pair's
        // pose has to be off by more than 0.03, six times the gap allowed within a pair, so a
        // member that took a neighbour's frame would be noticed.
        for (const Pair& other : pairs) {
            if (&other != &pair) {
                EXPECT_GT(LargestGap(BakedVertices(*other.baked), skinned), 0.03f)
                    << "the poses are told apart: " << pair.state << " " << pair.frame << " and " << other.state << " "
                    << other.frame;
            }
        }
        // The weapon's joint stands where the hero's hand holds it.
        const Transform& body = *pair.skinned->GetTransform();
        const Transform& weapon = *FindByName(*body.Root(), kWeapon);
        const Transform& joint = *pair.baked->jointTrans.front();
        // The joint is a child of the crowd member, which stands where the hero's body does. Its
        // local place can therefore be compared with the weapon's place as seen from that body.
        EXPECT_THAT(joint.LocalPosition(),
                    IsNear(body.WorldToLocalMatrix().MultiplyPoint3x4(weapon.Position()), 1e-4f));
        EXPECT_THAT(joint.LocalRotation(), IsNear(body.Rotation().Inverse() * weapon.Rotation(), 0.01f));
    }
}

// What a pixel shows, judged by its colour alone.
enum class Seen { Wall, Figure, Shadow };

// The figure is tested first, by red exceeding blue: the skin colour has 0.9 against 0.2, while
// the white wall and its shadow have the two nearly equal. Of the rest, a red below 0.5 counts as
// shadow. Positions beyond the picture read its nearest edge, so Matches may look past the border.
Seen SeenAt(const Bitmap& picture, int x, int y) {
    const Color color = picture.GetPixel(std::clamp(x, 0, picture.Width() - 1), std::clamp(y, 0, picture.Height() - 1));
    return color.r > color.b + 0.2f ? Seen::Figure : color.r < 0.5f ? Seen::Shadow : Seen::Wall;
}

/// A pixel or one beside it shows the same. The shadow map's texels lie differently over the two, so the edges of their
/// shadows may be a pixel apart.
bool Matches(const Bitmap& picture, int x, int y, Seen seen) {
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (SeenAt(picture, x + dx, y + dy) == seen) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(SkinningBakerTest, ACrowdMemberLooksAndCastsItsShadowAsTheSkinnedHeroDoes) {
    // Seen from the front without perspective, 40 pixels to the metre, before a wall that the sun shines on from
    // behind the camera; the two stand 80 pixels apart. The hero's weapon, which the crowd member lacks, is hidden.
    test::PipelineStage stage(160, 96);
    stage.GetCamera().GetTransform()->SetPosition({0, 0.9f, -10});
    // The size is half the height of the view, so 2.4 units fill the 96 rows, which gives the 40
    // pixels to the unit.
    stage.GetCamera().SetOrthographicSize(1.2f);
    test::PipelineStage::AddSun({0.3f, -0.4f, 1}, LightShadows::Hard);
    test::PipelineStage::AddShape(PrimitiveType::Cube, {0, 1, 1}, {6, 4, 0.1f}, stage.Lit(Color::White()));
    const Pair pair = Show("Attack", 12, {-1, 0, 0});
    // Show puts both on the same spot. Moving the crowd member by 2 units sets it 80 pixels to the
    // right, the offset that the comparison below uses.
    pair.baked->GetTransform()->Translate({2, 0, 0});
    // Leaves just the skinned body switched on, out of all the renderers under the hero's root.
    for (Renderer* other : pair.skinned->GetTransform()->Root()->GetComponentsInChildren<Renderer>()) {
        other->SetEnabled(other == pair.skinned.Get());
    }
    const Color skin(0.9f, 0.5f, 0.2f);
    pair.skinned->SetSharedMaterial(&stage.Lit(skin));
    Material& crowd = stage.NewMaterial("character/BakedSkin.shader");
    // Both materials get the same skin colour, as SeenAt tells the figure by it.
    crowd.SetMainColor(skin);
    crowd.SetFloat("_Roughness", 1);
    pair.baked->GetComponent<MeshRenderer>()->SetSharedMaterial(&crowd);
    RunFrames(2);
    stage.RunFrame();
    test::Stage::Screenshot("baked-crowd-beside-skinned");

    const Bitmap picture = BackBuffer::ReadPixels();
    int shown = 0;
    int shaded = 0;
    int differing = 0;
    for (int y = 0; y < 96; ++y) {
        // Covers the left half, where the hero stands, and looks 80 pixels to the right for the
        // crowd member. At x = 79 the neighbour lies at 160, outside the picture, and is read from
        // column 159.
        for (int x = 0; x < 80; ++x) {
            const Seen seen = SeenAt(picture, x, y);
            shown += seen == Seen::Figure ? 1 : 0;
            shaded += seen == Seen::Shadow ? 1 : 0;
            differing += Matches(picture, x + 80, y, seen) ? 0 : 1;
        }
    }
    EXPECT_GT(shown, 400) << "the hero is seen";
    EXPECT_GT(shaded, 100) << "and his shadow on the wall";
    // The limit grows with the figure: 1000 pixels of hero allow fewer than 20 that differ. The
    // two checks before it make sure that an empty picture, equal on both sides, cannot pass.
    EXPECT_LT(differing, shown / 50) << "the crowd member and its shadow look the same";
}

}  // namespace
