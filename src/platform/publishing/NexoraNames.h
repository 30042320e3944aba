/*
 * Keeps the strings that make up a call to the SDK, grouped into one type per module.
 * `MODULE_NAME` and a `FUNC_` constant fill the first two arguments of the `Nexora::Invoke`
 * family, and `KEY` names belong to its JSON parameters. The strings are a contract with the SDK,
 * which compares them at run time: a changed value compiles without complaint. The types with
 * `BRASK_CLASS` are also offered to scripts, through the `Describe` methods in the source file.
 */
#pragma once

#include <string_view>

#include "engine/object/ClassBuilder.h"

/// The names of the publishing SDK's modules, functions and parameters, for the scripts that call it by name.
namespace NexoraV4 {

// Not a module: it has no `MODULE_NAME` and holds a number rather than names.
struct NexoraConstants {
    BRASK_CLASS(NexoraConstants)

public:
    // A static constexpr member is implicitly inline, so this header can be included in many
    // places and `Describe` can still take the member's address without a separate definition.
    static constexpr int SUCCESS = 1;
};

/// Advertising attribution.
struct NexoraAdVert {
    BRASK_CLASS(NexoraAdVert)

public:
    static constexpr std::string_view MODULE_NAME = "advert";
    // Valid only together with the module name above it; other modules have their own function
    // names.
    static constexpr std::string_view FUNC_TRACK = "track";
    static constexpr std::string_view KEY_EVENT_ID = "event_id";
};

/// What the package was built with.
struct NexoraConfig {
    BRASK_CLASS(NexoraConfig)

public:
    // A call is put together from one type, for instance `MODULE_NAME` "config" with
    // `FUNC_GET_VALUE` "getValue".
    static constexpr std::string_view MODULE_NAME = "config";
    static constexpr std::string_view FUNC_GET_VALUE = "getValue";
    static constexpr std::string_view KEY = "key";
    static constexpr std::string_view KEY_KQ_GAME_ID = "kq_game_id";
    static constexpr std::string_view KEY_EXTEND = "extend";
    // The identifier shortens what the string spells out: `KEY_EXT2` holds "extend2". The number
    // starts at 2 because the first of the row is the plain "extend".
    static constexpr std::string_view KEY_EXT2 = "extend2";
    static constexpr std::string_view KEY_EXT3 = "extend3";
    static constexpr std::string_view KEY_EXT4 = "extend4";
};

/// The operator that distributes the package.
struct NexoraForKQ {
    BRASK_CLASS(NexoraForKQ)

public:
    // The string shares nothing with the type's name, so a search for the module in logs or on the
    // SDK's side has to use "zelvane".
    static constexpr std::string_view MODULE_NAME = "zelvane";
    // Equal to the function of `NexoraConfig`; the module name alone decides which of the two
    // answers.
    static constexpr std::string_view FUNC_GET_VALUE = "getValue";
    static constexpr std::string_view KEY = "key";
    static constexpr std::string_view KEY_OPID = "opid";
    static constexpr std::string_view KEY_OPGAMEID = "opgameid";
};

/// Statistics.
struct NexoraStats {
    BRASK_CLASS(NexoraStats)

public:
    static constexpr std::string_view MODULE_NAME = "stats";
    // `NexoraPlatform` has a "report" too. Pairing this function with that type's module would
    // still be a well-formed call, but to another module.
    static constexpr std::string_view FUNC_REPORT = "report";
    static constexpr std::string_view FUNC_GET_DEVICE_INFO = "getDeviceInfo";
    // The identifier speaks of getting data, the string of parsing; the SDK sees only the string.
    static constexpr std::string_view FUNC_GET_DNS_DATA = "httpDNSParse";
    // The same string as in `NexoraAdVert` and `NexoraPlatform`, declared per type so that each
    // module's names are complete in themselves.
    static constexpr std::string_view KEY_EVENT_ID = "event_id";
    static constexpr std::string_view KEY_EVENT_LABEL = "event_label";
    static constexpr std::string_view KEY_DESC = "desc";
    static constexpr std::string_view KEY_STACK = "stack";
    static constexpr std::string_view KEY_EXTRA = "extra";
    static constexpr std::string_view KEY_HOST = "host";
};

/// Facts about the device, and small services.
struct NexoraTools {
    BRASK_CLASS(NexoraTools)

public:
    static constexpr std::string_view MODULE_NAME = "tools";
    // The value says "Client" where the identifier does not, so it cannot be derived from the
    // constant's name.
    static constexpr std::string_view FUNC_GET_IPINFO = "getClientIPInfo";
    static constexpr std::string_view FUNC_GET_LANGUAGE = "getLanguage";
    static constexpr std::string_view FUNC_GET_COUNTRY = "getCountry";
    static constexpr std::string_view FUNC_COPY_TOCLIPBOARD = "copyToClipboard";
    static constexpr std::string_view FUNC_ALERT = "alert";
    static constexpr std::string_view FUNC_GET_PACKAGE_NAME = "getPackageName";
    static constexpr std::string_view FUNC_GET_VERSION_NAME = "getVersionName";
    static constexpr std::string_view FUNC_SET_SCREEN_LIGHT = "setScreenLight";
    // "saveData" and "getData" are a pair, and both are functions of this module.
    static constexpr std::string_view FUNC_SAVE_DATA = "saveData";
    static constexpr std::string_view FUNC_GET_DATA = "getData";
    static constexpr std::string_view FUNC_GET_DEVICE_ID = "getDeviceId";
    static constexpr std::string_view FUNC_GET_COLLECTION_DATA = "getCollectionData";
    static constexpr std::string_view FUNC_GET_SHORT_VERSION = "getShortVersion";
    static constexpr std::string_view FUNC_GET_BUILD_VERSION = "getBuildVersion";
    // An Info.plist is the property file of an Apple application, while "getMetaData" below
    // recalls the meta-data of an Android manifest. Whether a function answers thus depends on the
    // platform; on a failed call the bridge gives the zero value.
    static constexpr std::string_view FUNC_GET_INFO_PLIST_VALUE = "getInfoPlistValue";
    static constexpr std::string_view FUNC_GET_META_DATA = "getMetaData";
    static constexpr std::string_view FUNC_GET_VERSION_CODE = "getVersionCode";
    static constexpr std::string_view FUNC_GET_APP_NAME = "getAppName";
    // The general "key" and "value" names carry no prefix, whereas the three names after them
    // start with "tools_" in the string as well.
    static constexpr std::string_view KEY = "key";
    static constexpr std::string_view KEY_VALUE = "value";
    static constexpr std::string_view KEY_TOOLS_TITLE = "tools_title";
    static constexpr std::string_view KEY_TOOLS_CONTENT = "tools_content";
    static constexpr std::string_view KEY_TOOLS_BUTTON = "tools_button";
};

/// Account, roles and payment.
struct NexoraPlatform {
    BRASK_CLASS(NexoraPlatform)

public:
    // `AndroidCallNexora::Route` compares incoming answers with its own literal "platform". A
    // change here has to be repeated there, or init and payment answers lose their special
    // handling.
    static constexpr std::string_view MODULE_NAME = "platform";
    static constexpr std::string_view FUNC_SHOW_LOGO = "showLogo";
    // Also written out in `Route`, which passes on the first init answer and acknowledges later
    // ones to the SDK.
    static constexpr std::string_view FUNC_INIT = "init";
    static constexpr std::string_view FUNC_LOGIN = "login";
    static constexpr std::string_view FUNC_LOGOUT = "logout";
    // Answers with exactly this method name go to the payment receiver. The other payment
    // functions, such as "payOrderId" or "egamePay", do not match and reach the general one.
    static constexpr std::string_view FUNC_PAY = "pay";
    static constexpr std::string_view FUNC_EXIT = "exit";
    static constexpr std::string_view FUNC_OTHER_FUNCTION = "otherFunction";
    static constexpr std::string_view FUNC_HAS_FORUM = "hasForum";
    static constexpr std::string_view FUNC_OPEN_FORUM = "openForum";
    static constexpr std::string_view FUNC_HAS_USER_CENTER = "hasUserCenter";
    static constexpr std::string_view FUNC_OPEN_USER_CENTER = "openUserCenter";
    // Identifier and string are spelled differently here and on the next line. Scripts depend on
    // the identifier, the SDK on the string, so neither can be altered alone.
    static constexpr std::string_view FUNC_HAS_CUSOMER_SERVICE = "hasCustomerService";
    static constexpr std::string_view FUNC_OPEN_CUSOMER_SERVICE = "openCustomerService";
    static constexpr std::string_view FUNC_HAS_FLOAT_WINDOW = "hasFloatWindow";
    static constexpr std::string_view FUNC_OPEN_FLOAT_WINDOW = "openFloatWindow";
    static constexpr std::string_view FUNC_CLOSE_FLOAT_WINDOW = "closeFloatWindow";
    static constexpr std::string_view FUNC_ENTER_GAME = "enterGame";
    static constexpr std::string_view FUNC_CREATE_ROLE = "createRole";
    static constexpr std::string_view FUNC_LEVEL_UP = "levelUp";
    static constexpr std::string_view FUNC_OPEN_LOGIN_PAGE = "openLoginPage";
    static constexpr std::string_view FUNC_OPEN_HOME_PAGE = "openHomePage";
    static constexpr std::string_view FUNC_HAS_GUEST = "hasGuest";
    static constexpr std::string_view FUNC_GUEST_UPGRADE = "guestUpgrade";
    static constexpr std::string_view FUNC_HAS_LOGOUT = "hasLogout";
    static constexpr std::string_view FUNC_PAY_ORDER_ID = "payOrderId";
    static constexpr std::string_view FUNC_HAS_PLATFORM_PAY = "hasPlatformPay";
    static constexpr std::string_view FUNC_REPORT = "report";
    // The string ends in "Json" and the identifier does not; the same goes for the account link
    // below.
    static constexpr std::string_view FUNC_ACCOUNT_INFO = "accountInfoJson";
    static constexpr std::string_view FUNC_SHOW_ACCOUNT_LINK = "showAccountLinkJson";
    // Identifiers are case-sensitive in the registration too, so the mixed case of `Email` is part
    // of the name that scripts use.
    static constexpr std::string_view FUNC_QUERY_BIND_Email = "queryBindEmail";
    static constexpr std::string_view FUNC_SHOW_BIND_Email = "showBindEmail";
    static constexpr std::string_view FUNC_GET_SIM_TYPE = "getSIMType";
    static constexpr std::string_view FUNC_OPERATOR_PAY_FILTER = "operatorPayFilter";
    // The word order turns round between the two: `FUNC_PAY_EGAME` holds "egamePay", and the next
    // three follow the same pattern.
    static constexpr std::string_view FUNC_PAY_EGAME = "egamePay";
    static constexpr std::string_view FUNC_PAY_UNICOM = "unicomPay";
    static constexpr std::string_view FUNC_PAY_MOBILE = "mobilePay";
    static constexpr std::string_view FUNC_PAY_MOBILE_MM = "mobilemmPay";
    static constexpr std::string_view FUNC_PLAYING_PAUSE = "playingPause";
    static constexpr std::string_view FUNC_EXIT_GAME = "exitGame";
    // The same string as `FUNC_SHOW_LOGO`, but used as a parameter's name instead of a function's.
    // They are separate constants, and changing one leaves the other alone.
    static constexpr std::string_view KEY_SHOW_LOGO = "showLogo";
    // These two names belong with `FUNC_OTHER_FUNCTION`: one for the name of the function wanted,
    // one for its parameters.
    static constexpr std::string_view KEY_OTHER_NAME = "otherFuncName";
    static constexpr std::string_view KEY_OTHER_PARAMS = "otherFuncParams";
    static constexpr std::string_view KEY_CHANGE_PAY = "changepay";
    static constexpr std::string_view KEY_PRICE = "price";
    static constexpr std::string_view KEY_PRODUCT_ID = "productId";
    static constexpr std::string_view KEY_PRODUCT_NAME = "productName";
    static constexpr std::string_view KEY_PRODUCT_DESC = "productDesc";
    static constexpr std::string_view KEY_POINT_RATE = "pointRate";
    static constexpr std::string_view KEY_POINT_NAME = "pointName";
    static constexpr std::string_view KEY_ORDER_TITLE = "orderTitle";
    static constexpr std::string_view KEY_PAY_EXTRA = "payExtra";
    // The spelling style is not uniform: "role_id" and "server_id" use underscores, "productId"
    // and "roleCreateTime" capitals, and `KEY_ROLE_LEVEL` is just "level". JSON member names are
    // compared exactly, so take the constant instead of typing the string.
    static constexpr std::string_view KEY_ROLE_ID = "role_id";
    static constexpr std::string_view KEY_ROLE_NAME = "role_name";
    static constexpr std::string_view KEY_ROLE_LEVEL = "level";
    static constexpr std::string_view KEY_SERVER_ID = "server_id";
    static constexpr std::string_view KEY_SERVER_NAME = "server_name";
    static constexpr std::string_view KEY_ROLE_CREATE_TIME = "roleCreateTime";
    static constexpr std::string_view KEY_VIP_GRADE = "vip_grade";
    static constexpr std::string_view KEY_OP_SID = "opSid";
    static constexpr std::string_view KEY_EVENT_ID = "event_id";
    static constexpr std::string_view KEY_DESC = "desc";
};

/// The directory of servers and roles.
struct NexoraZMOD {
    // Without `BRASK_CLASS` this type is unknown to scripts and serves C++ callers only. To open
    // it to them it would need the macro and a `Describe`, as the types above have.
    static constexpr std::string_view MODULE_NAME = "zmod";
    static constexpr std::string_view FUNC_QUERY_SERVERS = "queryServers";
};

/// Notifications.
struct NexoraPush {
    // Left out of the script registration in the same way as `NexoraZMOD`.
    static constexpr std::string_view MODULE_NAME = "push";
    static constexpr std::string_view FUNC_ADD_LOCAL_NOTIFICATION = "addLocalNotifcation";
    static constexpr std::string_view FUNC_FETCH_LOCAL_NOTIFICATION = "fetchLocalNotification";
    // The "receive" names differ from each other only in local and remote, so an answer's method
    // name tells the two kinds of notification apart.
    static constexpr std::string_view FUNC_RECEIVE_LOCAL_NOTIFICATION = "receiveLocalNotification";
    static constexpr std::string_view FUNC_RECEIVE_REMOTE_NOTIFICATION = "receiveRemoteNotification";
};

}  // namespace NexoraV4
