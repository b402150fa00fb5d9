/*
 * Holds the backend's request paths and parameter names as compile-time text, so that callers
 * share one spelling.
 */
#pragma once
// Paths and parameter names of the backend API.

namespace sdk {

// Paths carry no host and start with a slash, because RestClient strips trailing slashes from the
// base URL and joins the two directly. The registration path is not among them; PlayerRegistration
// and ReportPlayerTask each hold it.
struct RestAPIConstant {
  static constexpr const char* API_CONFIG_EVENT = "/v4/games/events";
  static constexpr const char* API_SAVE_EVENT_USER_DATA = "/v4/games/events/savedata";
  static constexpr const char* API_UPDATE_EVENT_USER_DATA = "/v4/games/events/updatedata";
  static constexpr const char* API_LOAD_EVENT_USER_DATA = "/v4/games/events/getdata";
  static constexpr const char* API_AUDIENCE = "/v4/games/players/audiencewelfare";
  static constexpr const char* API_LOGIN = "/v4/games/services/login";
  static constexpr const char* API_LOGOUT = "/v4/games/services/logout";
  static constexpr const char* API_SWAP_LOGIN = "/v4/games/services/swaplogin";
  static constexpr const char* API_PLAYER_PROFILE = "/v4/games/players/data";
  static constexpr const char* API_GIFTCODE = "/v4/games/giftcodes/redeem";
  static constexpr const char* API_LOGIN_DATA = "/v4/games/players/logindata";
  // The one path here under /v2; the others use /v4, so a version change can't be made by swapping
  // a common prefix.
  static constexpr const char* API_PATH_CATEGORY = "/v2/games/cn/library";
  static constexpr const char* API_EVENT_FIREBASE_LIST = "/v4/games/services/eventlist";
  static constexpr const char* API_ADS_CONFIG = "/v4/games/services/remoteconfig";

  // This name, like "deviceId" and "name" below, is spelled as in the registration reply that
  // ParseReply reads.
  static constexpr const char* PARAM_PLAYER_ID = "playerId";
  static constexpr const char* PARAM_LOGIN_TOKEN = "loginToken";
  static constexpr const char* PARAM_APP_VERSION = "appVersion";
  static constexpr const char* PARAM_PLAYER_NAME = "playerName";
  static constexpr const char* PARAM_EVENT_ID = "eventId";
  static constexpr const char* PARAM_TEST = "test";
  static constexpr const char* PARAM_EVENT_USER_DATA = "eventData";
  static constexpr const char* PARAM_DEVICE_ID = "deviceId";
  static constexpr const char* PARAM_AVA_URL = "avatarUrl";
  // Not interchangeable with PARAM_PLAYER_NAME, which sends "playerName".
  static constexpr const char* PARAM_NAME = "name";
  static constexpr const char* PARAM_HASH = "hash";
  static constexpr const char* PARAM_TIME_STAMP = "clientTimestamp";
};

}  // namespace sdk
