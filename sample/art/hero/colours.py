"""The hero's colours."""

from artkit.palette import Palette

PALETTE = Palette(
    skin=("#e8a582", "#ffdcbe"),
    blush=("#f0a48c", "#f7b49c"),
    hair=("#6b2f22", "#d9793c"),
    tunic=("#1d5c78", "#45b0be"),
    linen=("#c4b79e", "#fff8e8"),
    trousers=("#2a2b40", "#50567a"),
    leather=("#4a2c1c", "#96623a"),
    gold=("#b9802a", "#ffe08a"),
    scarf=("#96202c", "#ea5448"),
    lining=("#4e1420", "#7e2230"),
    coat=("#23305c", "#4a66b0"),
    steel=("#8c9bb0", "#f2f7ff"),
    white=("#e4e8f0", "#ffffff"),
    iris=("#4fd0b0", "#124a56"),
    ink=("#22141a", "#34202a"),
    mouth=("#b8484c", "#6e2430"),
)

# The three areas that a player may recolour.
AREAS = (("tunic", "coat"), ("trousers",), ("scarf", "lining"))

paint = PALETTE.paint
