/*
 * Publishes the SDK name constants to scripts, one `Describe` for each type that has
 * `BRASK_CLASS`. A field is registered under its C++ identifier, while scripts read the string it
 * holds, and the two often differ. A new constant therefore needs both its declaration in the
 * header and a line here. `NexoraZMOD` and `NexoraPush` have no `Describe`, so their names are for
 * C++ code only.
 */
#include "platform/publishing/NexoraNames.h"

using namespace engine;

namespace NexoraV4 {

// The one numeric constant; the types below register strings.
void NexoraConstants::Describe(ClassBuilder<NexoraConstants>& type) {
    // The address of a static member is an ordinary pointer, not a pointer to member like
    // `&Self::m_ScaleMode` in `MediaDisplay`, so no instance is involved. The flag is `Scripted`
    // without `Saved`, because a constant has no state of its own to keep.
    type.Field("SUCCESS", &SUCCESS, Scripted);
}

// `KEY_EVENT_ID` is also registered by `NexoraStats` and `NexoraPlatform`. Names are looked up
// within their type, so the three do not collide, and each has to be changed separately.
void NexoraAdVert::Describe(ClassBuilder<NexoraAdVert>& type) {
    type.Field("MODULE_NAME", &MODULE_NAME, Scripted)
        .Field("FUNC_TRACK", &FUNC_TRACK, Scripted)
        .Field("KEY_EVENT_ID", &KEY_EVENT_ID, Scripted);
}

// The registered names and the strings part ways here: a script asks for `KEY_EXT2` and gets
// "extend2". Correcting one side to look like the other would break either the scripts or the SDK
// call.
void NexoraConfig::Describe(ClassBuilder<NexoraConfig>& type) {
    type.Field("MODULE_NAME", &MODULE_NAME, Scripted)
        .Field("FUNC_GET_VALUE", &FUNC_GET_VALUE, Scripted)
        .Field("KEY", &KEY, Scripted)
        .Field("KEY_KQ_GAME_ID", &KEY_KQ_GAME_ID, Scripted)
        .Field("KEY_EXTEND", &KEY_EXTEND, Scripted)
        .Field("KEY_EXT2", &KEY_EXT2, Scripted)
        .Field("KEY_EXT3", &KEY_EXT3, Scripted)
        .Field("KEY_EXT4", &KEY_EXT4, Scripted);
}

// Has the same `FUNC_GET_VALUE` and `KEY` strings as `NexoraConfig`. What separates the two is
// `MODULE_NAME`, so a script must take the module and the function from the same type.
void NexoraForKQ::Describe(ClassBuilder<NexoraForKQ>& type) {
    type.Field("MODULE_NAME", &MODULE_NAME, Scripted)
        .Field("FUNC_GET_VALUE", &FUNC_GET_VALUE, Scripted)
        .Field("KEY", &KEY, Scripted)
        .Field("KEY_OPID", &KEY_OPID, Scripted)
        .Field("KEY_OPGAMEID", &KEY_OPGAMEID, Scripted);
}

// `FUNC_GET_DNS_DATA` reads as "httpDNSParse" in a script, which makes this a name to search for
// by identifier in scripts and by value on the SDK's side.
void NexoraStats::Describe(ClassBuilder<NexoraStats>& type) {
    type.Field("MODULE_NAME", &MODULE_NAME, Scripted)
        .Field("FUNC_REPORT", &FUNC_REPORT, Scripted)
        .Field("FUNC_GET_DEVICE_INFO", &FUNC_GET_DEVICE_INFO, Scripted)
        .Field("FUNC_GET_DNS_DATA", &FUNC_GET_DNS_DATA, Scripted)
        .Field("KEY_EVENT_ID", &KEY_EVENT_ID, Scripted)
        .Field("KEY_EVENT_LABEL", &KEY_EVENT_LABEL, Scripted)
        .Field("KEY_DESC", &KEY_DESC, Scripted)
        .Field("KEY_STACK", &KEY_STACK, Scripted)
        .Field("KEY_EXTRA", &KEY_EXTRA, Scripted)
        .Field("KEY_HOST", &KEY_HOST, Scripted);
}

// Holds the plain `KEY` beside `KEY_VALUE` and the `KEY_TOOLS_` names. The string given to `Field`
// and the member behind it are written separately, and the compiler does not compare them: a line
// copied without changing both would hand scripts the wrong constant under a valid name.
void NexoraTools::Describe(ClassBuilder<NexoraTools>& type) {
    type.Field("MODULE_NAME", &MODULE_NAME, Scripted)
        .Field("FUNC_GET_IPINFO", &FUNC_GET_IPINFO, Scripted)
        .Field("FUNC_GET_LANGUAGE", &FUNC_GET_LANGUAGE, Scripted)
        .Field("FUNC_GET_COUNTRY", &FUNC_GET_COUNTRY, Scripted)
        .Field("FUNC_COPY_TOCLIPBOARD", &FUNC_COPY_TOCLIPBOARD, Scripted)
        .Field("FUNC_ALERT", &FUNC_ALERT, Scripted)
        .Field("FUNC_GET_PACKAGE_NAME", &FUNC_GET_PACKAGE_NAME, Scripted)
        .Field("FUNC_GET_VERSION_NAME", &FUNC_GET_VERSION_NAME, Scripted)
        .Field("FUNC_SET_SCREEN_LIGHT", &FUNC_SET_SCREEN_LIGHT, Scripted)
        .Field("FUNC_SAVE_DATA", &FUNC_SAVE_DATA, Scripted)
        .Field("FUNC_GET_DATA", &FUNC_GET_DATA, Scripted)
        .Field("FUNC_GET_DEVICE_ID", &FUNC_GET_DEVICE_ID, Scripted)
        .Field("FUNC_GET_COLLECTION_DATA", &FUNC_GET_COLLECTION_DATA, Scripted)
        .Field("FUNC_GET_SHORT_VERSION", &FUNC_GET_SHORT_VERSION, Scripted)
        .Field("FUNC_GET_BUILD_VERSION", &FUNC_GET_BUILD_VERSION, Scripted)
        .Field("FUNC_GET_INFO_PLIST_VALUE", &FUNC_GET_INFO_PLIST_VALUE, Scripted)
        .Field("FUNC_GET_META_DATA", &FUNC_GET_META_DATA, Scripted)
        .Field("FUNC_GET_VERSION_CODE", &FUNC_GET_VERSION_CODE, Scripted)
        .Field("FUNC_GET_APP_NAME", &FUNC_GET_APP_NAME, Scripted)
        .Field("KEY", &KEY, Scripted)
        .Field("KEY_VALUE", &KEY_VALUE, Scripted)
        .Field("KEY_TOOLS_TITLE", &KEY_TOOLS_TITLE, Scripted)
        .Field("KEY_TOOLS_CONTENT", &KEY_TOOLS_CONTENT, Scripted)
        .Field("KEY_TOOLS_BUTTON", &KEY_TOOLS_BUTTON, Scripted);
}

// The longest list, in the order of the header, which makes it possible to compare the two side by
// side when adding an entry. A constant left out here still compiles and still works from C++;
// only the scripts would miss it.
void NexoraPlatform::Describe(ClassBuilder<NexoraPlatform>& type) {
    // `AndroidCallNexora::Route` tests for the same module, but with its own literals instead of
    // these constants. Registration order plays no part in that.
    type.Field("MODULE_NAME", &MODULE_NAME, Scripted)
        .Field("FUNC_SHOW_LOGO", &FUNC_SHOW_LOGO, Scripted)
        .Field("FUNC_INIT", &FUNC_INIT, Scripted)
        .Field("FUNC_LOGIN", &FUNC_LOGIN, Scripted)
        .Field("FUNC_LOGOUT", &FUNC_LOGOUT, Scripted)
        .Field("FUNC_PAY", &FUNC_PAY, Scripted)
        .Field("FUNC_EXIT", &FUNC_EXIT, Scripted)
        .Field("FUNC_OTHER_FUNCTION", &FUNC_OTHER_FUNCTION, Scripted)
        .Field("FUNC_HAS_FORUM", &FUNC_HAS_FORUM, Scripted)
        .Field("FUNC_OPEN_FORUM", &FUNC_OPEN_FORUM, Scripted)
        .Field("FUNC_HAS_USER_CENTER", &FUNC_HAS_USER_CENTER, Scripted)
        .Field("FUNC_OPEN_USER_CENTER", &FUNC_OPEN_USER_CENTER, Scripted)
        .Field("FUNC_HAS_CUSOMER_SERVICE", &FUNC_HAS_CUSOMER_SERVICE, Scripted)
        .Field("FUNC_OPEN_CUSOMER_SERVICE", &FUNC_OPEN_CUSOMER_SERVICE, Scripted)
        .Field("FUNC_HAS_FLOAT_WINDOW", &FUNC_HAS_FLOAT_WINDOW, Scripted)
        .Field("FUNC_OPEN_FLOAT_WINDOW", &FUNC_OPEN_FLOAT_WINDOW, Scripted)
        .Field("FUNC_CLOSE_FLOAT_WINDOW", &FUNC_CLOSE_FLOAT_WINDOW, Scripted)
        .Field("FUNC_ENTER_GAME", &FUNC_ENTER_GAME, Scripted)
        .Field("FUNC_CREATE_ROLE", &FUNC_CREATE_ROLE, Scripted)
        .Field("FUNC_LEVEL_UP", &FUNC_LEVEL_UP, Scripted)
        .Field("FUNC_OPEN_LOGIN_PAGE", &FUNC_OPEN_LOGIN_PAGE, Scripted)
        .Field("FUNC_OPEN_HOME_PAGE", &FUNC_OPEN_HOME_PAGE, Scripted)
        .Field("FUNC_HAS_GUEST", &FUNC_HAS_GUEST, Scripted)
        .Field("FUNC_GUEST_UPGRADE", &FUNC_GUEST_UPGRADE, Scripted)
        .Field("FUNC_HAS_LOGOUT", &FUNC_HAS_LOGOUT, Scripted)
        .Field("FUNC_PAY_ORDER_ID", &FUNC_PAY_ORDER_ID, Scripted)
        .Field("FUNC_HAS_PLATFORM_PAY", &FUNC_HAS_PLATFORM_PAY, Scripted)
        .Field("FUNC_REPORT", &FUNC_REPORT, Scripted)
        .Field("FUNC_ACCOUNT_INFO", &FUNC_ACCOUNT_INFO, Scripted)
        .Field("FUNC_SHOW_ACCOUNT_LINK", &FUNC_SHOW_ACCOUNT_LINK, Scripted)
        .Field("FUNC_QUERY_BIND_Email", &FUNC_QUERY_BIND_Email, Scripted)
        .Field("FUNC_SHOW_BIND_Email", &FUNC_SHOW_BIND_Email, Scripted)
        .Field("FUNC_GET_SIM_TYPE", &FUNC_GET_SIM_TYPE, Scripted)
        .Field("FUNC_OPERATOR_PAY_FILTER", &FUNC_OPERATOR_PAY_FILTER, Scripted)
        .Field("FUNC_PAY_EGAME", &FUNC_PAY_EGAME, Scripted)
        .Field("FUNC_PAY_UNICOM", &FUNC_PAY_UNICOM, Scripted)
        .Field("FUNC_PAY_MOBILE", &FUNC_PAY_MOBILE, Scripted)
        .Field("FUNC_PAY_MOBILE_MM", &FUNC_PAY_MOBILE_MM, Scripted)
        .Field("FUNC_PLAYING_PAUSE", &FUNC_PLAYING_PAUSE, Scripted)
        .Field("FUNC_EXIT_GAME", &FUNC_EXIT_GAME, Scripted)
        .Field("KEY_SHOW_LOGO", &KEY_SHOW_LOGO, Scripted)
        .Field("KEY_OTHER_NAME", &KEY_OTHER_NAME, Scripted)
        .Field("KEY_OTHER_PARAMS", &KEY_OTHER_PARAMS, Scripted)
        .Field("KEY_CHANGE_PAY", &KEY_CHANGE_PAY, Scripted)
        .Field("KEY_PRICE", &KEY_PRICE, Scripted)
        .Field("KEY_PRODUCT_ID", &KEY_PRODUCT_ID, Scripted)
        .Field("KEY_PRODUCT_NAME", &KEY_PRODUCT_NAME, Scripted)
        .Field("KEY_PRODUCT_DESC", &KEY_PRODUCT_DESC, Scripted)
        .Field("KEY_POINT_RATE", &KEY_POINT_RATE, Scripted)
        .Field("KEY_POINT_NAME", &KEY_POINT_NAME, Scripted)
        .Field("KEY_ORDER_TITLE", &KEY_ORDER_TITLE, Scripted)
        .Field("KEY_PAY_EXTRA", &KEY_PAY_EXTRA, Scripted)
        .Field("KEY_ROLE_ID", &KEY_ROLE_ID, Scripted)
        .Field("KEY_ROLE_NAME", &KEY_ROLE_NAME, Scripted)
        .Field("KEY_ROLE_LEVEL", &KEY_ROLE_LEVEL, Scripted)
        .Field("KEY_SERVER_ID", &KEY_SERVER_ID, Scripted)
        .Field("KEY_SERVER_NAME", &KEY_SERVER_NAME, Scripted)
        .Field("KEY_ROLE_CREATE_TIME", &KEY_ROLE_CREATE_TIME, Scripted)
        .Field("KEY_VIP_GRADE", &KEY_VIP_GRADE, Scripted)
        .Field("KEY_OP_SID", &KEY_OP_SID, Scripted)
        .Field("KEY_EVENT_ID", &KEY_EVENT_ID, Scripted)
        .Field("KEY_DESC", &KEY_DESC, Scripted);
}

}  // namespace NexoraV4
