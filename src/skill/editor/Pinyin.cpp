/*
 * Turns Chinese characters into Latin letters by number: a character is converted to its two-byte
 * code in code page 936, and that code is looked up in ordered tables. GetPinYin walks UTF-8 text
 * one character at a time and finds whole syllables through SyllableOf and the paired tables
 * pyValue and pyName. GetPinYinFirstCode converts the whole text at once and finds single letters
 * through InitialOf and kInitialRuns. The two paths number their codes differently: syllable
 * thresholds are codes less 65536, while the initial runs hold plain codes. The tables are
 * constant, so calls share no changing state and need no order.
 */
#include "skill/editor/Pinyin.h"

#include <algorithm>

#include "engine/base/Text.h"
#include "engine/text/CodePage936.h"

using namespace engine;

namespace SkillsEditor::Framework {

namespace {

// GetPinYin skips characters outside this range, both ends included, before any conversion, so
// Latin letters, digits and punctuation drop out there.
constexpr char32_t kFirstHan = 0x4E00;
constexpr char32_t kLastHan = 0x9FA5;
/// 0xDBDA, a level-2 character that keeps its own reading.
constexpr int kZhenCode = -9254;
// Shifts a two-byte code into the negative range that pyValue uses: 0xB0A1 is 45217, and 45217 -
// 65536 = -20319, the first threshold.
constexpr int kCodeOffset = 65536;

/// Initials by runs of GB2312 codes. Codes outside every run, the level-2 characters among them, have none.
struct InitialRun {
    char initial;
    // A plain code, lead byte times 256 plus trail byte, without the shift by kCodeOffset.
    int first;
    // The run stops before first + count: 'A' starts at 0xB0A1 and holds 36 codes, so 0xB0C4 is
    // its last and 0xB0C5 already belongs to 'B'.
    int count;
};

// I, U and V have no run, just as no syllable in pyName starts with them.
constexpr InitialRun kInitialRuns[] = {
    {'A', 0xB0A1, 36},  {'B', 0xB0C5, 508}, {'C', 0xB2C1, 557}, {'D', 0xB4EE, 508}, {'E', 0xB6EA, 184},
    {'F', 0xB7A2, 287}, {'G', 0xB8C1, 317}, {'H', 0xB9FE, 505}, {'J', 0xBBF7, 943}, {'K', 0xBFA6, 262},
    {'L', 0xC0AC, 572}, {'M', 0xC2E8, 475}, {'N', 0xC4C3, 243}, {'O', 0xC5B6, 8},   {'P', 0xC5BE, 284},
    {'Q', 0xC6DA, 481}, {'R', 0xC8BB, 59},  {'S', 0xC8F6, 772}, {'T', 0xCBFA, 480}, {'W', 0xCDDA, 282},
    {'X', 0xCEF4, 661}, {'Y', 0xD1B9, 792}, {'Z', 0xD4D1, 809},
};

// Takes the unshifted code, unlike SyllableOf. The runs do not overlap, so one at most can match
// and their order does not affect the result.
char InitialOf(int code) {
    for (const InitialRun& run : kInitialRuns) {
        if (code >= run.first && code < run.first + run.count) {
            return run.initial;
        }
    }
    return '?';
}

/// The syllable for a code, or empty below the first threshold.
std::string_view SyllableOf(int code) {
    // Has to come before the table search: -9254 lies above the last threshold, -10254, so the
    // search would answer "Zuo".
    if (code == kZhenCode) {
        return "Zhen";
    }
    // Going down from the highest row, the first threshold at or below the code is where its
    // syllable begins. For -20310 the row of -20304 ("An") is still too high, and the next one
    // down, -20317, gives "Ai". This holds only while pyValue rises.
    for (int row = Pinyin::kSyllableCount - 1; row >= 0; --row) {
        if (Pinyin::pyValue[static_cast<size_t>(row)] <= code) {
            // The view points into pyName, which is static, so it stays valid after the return.
            return Pinyin::pyName[static_cast<size_t>(row)];
        }
    }
    // Reached by codes below -20319, such as 0x8140, which becomes -32448.
    return {};
}

}  // namespace

// Derived from the GB2312 level-1 characters in code order with the Unicode Han-to-Latin readings. Where those read a
// character otherwise than its place (佛, 勒, 谁 and a few more), it stays with its neighbours, and the rows that the
// readings cannot give start where GB2312 puts their first character.
const std::array<int, Pinyin::kSyllableCount> Pinyin::pyValue = {
    -20319, -20317, -20304, -20295, -20292, -20283, -20265, -20257, -20242, -20230, -20051, -20036, -20032, -20026,
    -20002, -19990, -19986, -19982, -19976, -19805, -19786, -19775, -19774, -19763, -19756, -19751, -19746, -19741,
    -19739, -19728, -19725, -19715, -19540, -19531, -19525, -19515, -19500, -19484, -19479, -19467, -19289, -19288,
    -19281, -19275, -19270, -19263, -19261, -19249, -19243, -19242, -19238, -19235, -19227, -19224, -19218, -19212,
    -19038, -19023, -19018, -19006, -19003, -18996, -18977, -18961, -18952, -18783, -18774, -18773, -18763, -18756,
    -18741, -18735, -18731, -18722, -18710, -18697, -18696, -18526, -18518, -18501, -18490, -18478, -18463, -18447,
    -18446, -18239, -18237, -18231, -18220, -18211, -18201, -18184, -18183, -18181, -18012, -17997, -17988, -17970,
    -17964, -17961, -17950, -17947, -17931, -17928, -17922, -17759, -17752, -17733, -17730, -17721, -17703, -17701,
    -17697, -17692, -17683, -17676, -17496, -17487, -17482, -17468, -17454, -17433, -17427, -17417, -17202, -17185,
    -16983, -16970, -16942, -16915, -16733, -16708, -16706, -16689, -16664, -16657, -16647, -16474, -16470, -16465,
    -16459, -16452, -16448, -16433, -16429, -16427, -16423, -16419, -16412, -16407, -16403, -16401, -16393, -16220,
    -16216, -16212, -16205, -16202, -16187, -16180, -16171, -16169, -16158, -16155, -15959, -15958, -15944, -15933,
    -15920, -15915, -15903, -15889, -15878, -15707, -15701, -15681, -15667, -15661, -15659, -15652, -15640, -15631,
    -15625, -15454, -15448, -15436, -15435, -15419, -15416, -15408, -15394, -15385, -15377, -15375, -15369, -15363,
    -15362, -15183, -15180, -15165, -15158, -15153, -15150, -15149, -15144, -15143, -15141, -15140, -15139, -15128,
    -15121, -15119, -15117, -15110, -15109, -14941, -14937, -14933, -14930, -14929, -14928, -14926, -14922, -14921,
    -14914, -14908, -14902, -14894, -14889, -14882, -14873, -14871, -14857, -14678, -14674, -14670, -14668, -14663,
    -14654, -14646, -14645, -14630, -14594, -14429, -14407, -14399, -14384, -14379, -14368, -14355, -14353, -14345,
    -14170, -14159, -14151, -14149, -14145, -14140, -14137, -14135, -14125, -14123, -14122, -14112, -14109, -14099,
    -14097, -14094, -14092, -14090, -14087, -14083, -13917, -13914, -13910, -13907, -13906, -13905, -13896, -13894,
    -13878, -13870, -13859, -13847, -13831, -13658, -13611, -13601, -13406, -13404, -13400, -13398, -13395, -13391,
    -13387, -13383, -13367, -13359, -13355, -13343, -13340, -13329, -13326, -13318, -13147, -13138, -13120, -13107,
    -13096, -13095, -13091, -13076, -13068, -13063, -13060, -12888, -12875, -12871, -12860, -12858, -12852, -12849,
    -12838, -12831, -12829, -12812, -12802, -12607, -12597, -12594, -12585, -12556, -12359, -12346, -12320, -12300,
    -12120, -12099, -12089, -12074, -12067, -12058, -12039, -11867, -11861, -11847, -11831, -11798, -11781, -11604,
    -11589, -11536, -11358, -11340, -11339, -11324, -11304, -11097, -11077, -11067, -11055, -11052, -11045, -11041,
    -11038, -11024, -11020, -11019, -11018, -11014, -10838, -10832, -10815, -10800, -10790, -10780, -10764, -10587,
    -10544, -10533, -10519, -10331, -10329, -10328, -10322, -10315, -10309, -10307, -10296, -10281, -10274, -10270,
    -10262, -10260, -10256, -10254};

// Row n names the syllable whose codes begin at pyValue[n], so a row added, removed or moved here
// needs the same change there, and a new kSyllableCount if the number of rows changes. A list that
// is too short still compiles, and the rows left over are then empty strings.
const std::array<std::string, Pinyin::kSyllableCount> Pinyin::pyName = {
    "A",      "Ai",    "An",    "Ang",    "Ao",    "Ba",    "Bai",    "Ban",   "Bang",  "Bao",   "Bei",   "Ben",
    "Beng",   "Bi",    "Bian",  "Biao",   "Bie",   "Bin",   "Bing",   "Bo",    "Bu",    "Ca",    "Cai",   "Can",
    "Cang",   "Cao",   "Ce",    "Ceng",   "Cha",   "Chai",  "Chan",   "Chang", "Chao",  "Che",   "Chen",  "Cheng",
    "Chi",    "Chong", "Chou",  "Chu",    "Chuai", "Chuan", "Chuang", "Chui",  "Chun",  "Chuo",  "Ci",    "Cong",
    "Cou",    "Cu",    "Cuan",  "Cui",    "Cun",   "Cuo",   "Da",     "Dai",   "Dan",   "Dang",  "Dao",   "De",
    "Deng",   "Di",    "Dian",  "Diao",   "Die",   "Ding",  "Diu",    "Dong",  "Dou",   "Du",    "Duan",  "Dui",
    "Dun",    "Duo",   "E",     "En",     "Er",    "Fa",    "Fan",    "Fang",  "Fei",   "Fen",   "Feng",  "Fou",
    "Fu",     "Ga",    "Gai",   "Gan",    "Gang",  "Gao",   "Ge",     "Gei",   "Gen",   "Geng",  "Gong",  "Gou",
    "Gu",     "Gua",   "Guai",  "Guan",   "Guang", "Gui",   "Gun",    "Guo",   "Ha",    "Hai",   "Han",   "Hang",
    "Hao",    "He",    "Hei",   "Hen",    "Heng",  "Hong",  "Hou",    "Hu",    "Hua",   "Huai",  "Huan",  "Huang",
    "Hui",    "Hun",   "Huo",   "Ji",     "Jia",   "Jian",  "Jiang",  "Jiao",  "Jie",   "Jin",   "Jing",  "Jiong",
    "Jiu",    "Ju",    "Juan",  "Jue",    "Jun",   "Ka",    "Kai",    "Kan",   "Kang",  "Kao",   "Ke",    "Ken",
    "Keng",   "Kong",  "Kou",   "Ku",     "Kua",   "Kuai",  "Kuan",   "Kuang", "Kui",   "Kun",   "Kuo",   "La",
    "Lai",    "Lan",   "Lang",  "Lao",    "Le",    "Lei",   "Leng",   "Li",    "Lia",   "Lian",  "Liang", "Liao",
    "Lie",    "Lin",   "Ling",  "Liu",    "Long",  "Lou",   "Lu",     "Lü",    "Luan",  "Lüe",   "Lun",   "Luo",
    "Ma",     "Mai",   "Man",   "Mang",   "Mao",   "Me",    "Mei",    "Men",   "Meng",  "Mi",    "Mian",  "Miao",
    "Mie",    "Min",   "Ming",  "Miu",    "Mo",    "Mou",   "Mu",     "Na",    "Nai",   "Nan",   "Nang",  "Nao",
    "Ne",     "Nei",   "Nen",   "Neng",   "Ni",    "Nian",  "Niang",  "Niao",  "Nie",   "Nin",   "Ning",  "Niu",
    "Nong",   "Nu",    "Nü",    "Nuan",   "Nüe",   "Nuo",   "O",      "Ou",    "Pa",    "Pai",   "Pan",   "Pang",
    "Pao",    "Pei",   "Pen",   "Peng",   "Pi",    "Pian",  "Piao",   "Pie",   "Pin",   "Ping",  "Po",    "Pou",
    "Pu",     "Qi",    "Qia",   "Qian",   "Qiang", "Qiao",  "Qie",    "Qin",   "Qing",  "Qiong", "Qiu",   "Qu",
    "Quan",   "Que",   "Qun",   "Ran",    "Rang",  "Rao",   "Re",     "Ren",   "Reng",  "Ri",    "Rong",  "Rou",
    "Ru",     "Ruan",  "Rui",   "Run",    "Ruo",   "Sa",    "Sai",    "San",   "Sang",  "Sao",   "Se",    "Sen",
    "Seng",   "Sha",   "Shai",  "Shan",   "Shang", "Shao",  "She",    "Shen",  "Sheng", "Shi",   "Shou",  "Shu",
    "Shua",   "Shuai", "Shuan", "Shuang", "Shui",  "Shun",  "Shuo",   "Si",    "Song",  "Sou",   "Su",    "Suan",
    "Sui",    "Sun",   "Suo",   "Ta",     "Tai",   "Tan",   "Tang",   "Tao",   "Te",    "Teng",  "Ti",    "Tian",
    "Tiao",   "Tie",   "Ting",  "Tong",   "Tou",   "Tu",    "Tuan",   "Tui",   "Tun",   "Tuo",   "Wa",    "Wai",
    "Wan",    "Wang",  "Wei",   "Wen",    "Weng",  "Wo",    "Wu",     "Xi",    "Xia",   "Xian",  "Xiang", "Xiao",
    "Xie",    "Xin",   "Xing",  "Xiong",  "Xiu",   "Xu",    "Xuan",   "Xue",   "Xun",   "Ya",    "Yan",   "Yang",
    "Yao",    "Ye",    "Yi",    "Yin",    "Ying",  "Yo",    "Yong",   "You",   "Yu",    "Yuan",  "Yue",   "Yun",
    "Za",     "Zai",   "Zan",   "Zang",   "Zao",   "Ze",    "Zei",    "Zen",   "Zeng",  "Zha",   "Zhai",  "Zhan",
    "Zhang",  "Zhao",  "Zhe",   "Zhen",   "Zheng", "Zhi",   "Zhong",  "Zhou",  "Zhu",   "Zhua",  "Zhuai", "Zhuan",
    "Zhuang", "Zhui",  "Zhun",  "Zhuo",   "Zi",    "Zong",  "Zou",    "Zu",    "Zuan",  "Zui",   "Zun",   "Zuo"};

// Characters without a syllable add neither text nor separator, so the result never holds two
// separators in a row on their account.
std::string Pinyin::GetPinYin(std::string_view text, std::string_view separator) {
    std::string reading;
    // The loop has no step of its own: NextCodePoint moves the offset past the character it
    // returns, so the continues below still make progress.
    for (size_t offset = 0; offset < text.size();) {
        const char32_t character = Text::NextCodePoint(text, offset);
        if (character < kFirstHan || character > kLastHan) {
            continue;
        }
        // Converted one character at a time, so that the length of the result tells whether this
        // character has a two-byte code.
        std::string one;
        Text::AppendCodePoint(one, character);
        const std::string bytes = CodePage936::FromUtf8(one);
        if (bytes.size() != 2) {
            continue;
        }
        // The casts matter where char is signed: the byte 0xB0 would otherwise count as -80
        // instead of 176 and the code would miss the table.
        const int code =
            static_cast<unsigned char>(bytes[0]) * 256 + static_cast<unsigned char>(bytes[1]) - kCodeOffset;
        const std::string_view syllable = SyllableOf(code);
        if (!syllable.empty()) {
            reading += separator;
            reading += syllable;
        }
    }
    // With no separator there is no set of characters to strip, so this case is handled apart.
    if (separator.empty()) {
        return std::string(Text::TrimStart(reading));
    }
    // The separator is used as a set of characters here, not as a whole word. With "-",
    // "-Zhong-Guo" becomes "Zhong-Guo"; a separator containing letters could also take away the
    // start of the first syllable.
    const size_t start = reading.find_first_not_of(separator);
    // No position is found when nothing in the text had a reading, and the result is then empty.
    return start == std::string::npos ? std::string() : reading.substr(start);
}

// Unlike GetPinYin, this keeps the ASCII part of the text in place, so digits, spaces and Latin
// letters of a name remain between the initials.
std::string Pinyin::GetPinYinFirstCode(std::string_view text) {
    const std::string bytes = CodePage936::FromUtf8(text);
    std::string initials;
    for (size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        // In code page 936 a byte below 0x80 is a whole ASCII character; a two-byte character
        // starts with a higher lead byte.
        if (lead < 0x80) {
            initials += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A lead byte at the very end has no partner. It is paired with 0 instead of reading past
        // the end, and the step of two then ends the loop.
        const int trail = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        initials += InitialOf(lead * 256 + trail);
        i += 2;
    }
    return initials;
}

// The quoted names are what scripts use to reach these members, so renaming one breaks the scripts
// that use it. Both tables are registered read-only.
void Pinyin::Describe(ClassBuilder<Pinyin>& type) {
    type.Field("pyValue", &Pinyin::pyValue, Scripted | ReadOnly)
        .Field("pyName", &Pinyin::pyName, Scripted | ReadOnly)
        .Method("GetPinYin", &Pinyin::GetPinYin, Scripted)
        .Method("GetPinYinFirstCode", &Pinyin::GetPinYinFirstCode, Scripted);
}

}  // namespace SkillsEditor::Framework
