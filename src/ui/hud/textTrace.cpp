/*
 * Adjusts line breaks after the text has been laid out, by shifting glyph quads in the mesh.
 * `ModifyMesh` copies the vertices, lines and characters into the static scratch lists, walks the
 * lines from top to bottom while `Move` keeps cursor positions and vertices in step, and then
 * replaces the mesh's triangles. The scratch is shared by all instances, so two calls must not
 * overlap.
 */
#include "ui/hud/textTrace.h"

#include "engine/base/Text.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/graphics/TextGraphic.h"
#include "engine/canvas/graphics/VertexHelper.h"
#include "engine/text/TextAnchor.h"

using namespace engine;

namespace {

// Two triangles for each glyph, so character k owns vertices 6k to 6k + 5.
constexpr int kVerticesPerCharacter = 6;

}  // namespace

const std::set<char16_t>& textTrace::charset() {
    static const std::set<char16_t> characters = {u',', u';',  u'.', u'?', u'!', u'，', u'。', u'；',
                                                  u'?', u'！', u')', u'”', u'’', u'）', u'》'};
    return characters;
}

void textTrace::OnEnable() {
    BaseMeshEffect::OnEnable();
    if (!textCompent) {
        textCompent = GetComponent<TextGraphic>();
    }
}

void textTrace::Move(int first, int last, Vector2 offset) {
    // Stops at whichever list ends first, so a range that runs too far is cut. Both ends are
    // inclusive, and a `last` below `first` moves nothing.
    const int end =
        std::min(static_cast<int>(characters.size()), static_cast<int>(output.size()) / kVerticesPerCharacter);
    for (int k = std::max(first, 0); k <= last && k < end; ++k) {
        characters[k].cursorPos += offset;
        for (int v = k * kVerticesPerCharacter; v < (k + 1) * kVerticesPerCharacter; ++v) {
            output[v].position += Vector3(offset.x, offset.y, 0);
        }
    }
}

void textTrace::ModifyMesh(VertexHelper& mesh) {
    if (!IsActiveAndEnabled() || !textCompent) {
        return;
    }
    mesh.GetUIVertexStream(output);
    const float px = TextAnchorPivot(textCompent->Alignment()).x;
    const TextGenerator& generator = textCompent->CachedTextGenerator();
    lines.assign(generator.Lines().begin(), generator.Lines().end());
    characters.assign(generator.Characters().begin(), generator.Characters().end());
    const std::u16string s = Text::ToUtf16(textCompent->GetText());
    const int length = static_cast<int>(s.size());
    if (static_cast<int>(output.size()) < kVerticesPerCharacter * length ||
        static_cast<int>(characters.size()) < length) {
        // The mesh has not been changed yet, so it keeps its original glyphs.
        return;
    }
    const float right = textCompent->GetRectTransform()->GetRect().XMax();
    const int lineCount = static_cast<int>(lines.size());
    // Past the last line this gives the text's length, so "start of the next line minus one" is
    // the last character there too.
    const auto startOf = [&](int line) { return line < lineCount ? lines[line].startCharIdx : length; };

    for (int i = 0; i < lineCount; ++i) {
        int b = lines[i].startCharIdx;
        if (i > 0 && b > 0 && b < length && charset().contains(s[b])) {
            const float w = characters[b - 1].charWidth;
            const int P = lines[i - 1].startCharIdx;
            const int N = startOf(i + 1);
            // Puts the previous line's last character directly left of the punctuation. It must
            // come before the shift of the whole line, which moves both together.
            Move(b - 1, b - 1, characters[b].cursorPos - Vector2(w, 0) - characters[b - 1].cursorPos);
            // Both lines are realigned for the width that changed sides. With w = 10 and centred
            // text (px = 0.5), each moves 5 to the right; left-aligned, only the lower line moves,
            // by 10; right-aligned, only the upper one.
            Move(P, b - 2, {w * px, 0});
            Move(b - 1, N - 1, {(1 - px) * w, 0});
            // Later steps must see the moved character as part of this line, both for the overflow
            // check below and for the next line's turn.
            lines[i].startCharIdx = b - 1;
            b = b - 1;
        }
        if (i + 1 < lineCount) {
            const int n = lines[i + 1].startCharIdx;
            const int e = n - 1;
            if (e < 0 || n >= length) {
                continue;
            }
            const float f = characters[e].charWidth;
            // Only the line's last character is tested: at cursor 95 with width 10 it ends at 105,
            // past an edge at 100. The next line may overflow in turn, and is checked in the next
            // pass with the shifted positions.
            if (characters[e].cursorPos.x + f > right) {
                const int E = startOf(i + 2);
                Move(e, e, characters[n].cursorPos - Vector2(f, 0) - characters[e].cursorPos);
                Move(b, e - 1, {f * px, 0});
                Move(e, E - 1, {(1 - px) * f, 0});
                lines[i + 1].startCharIdx = e;
            }
        }
    }
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(output);
}

void textTrace::Describe(ClassBuilder<textTrace>& type) {
    type.Field("textCompent", &textTrace::textCompent, Saved).Method("ModifyMesh", &textTrace::ModifyMesh, Scripted);
}
