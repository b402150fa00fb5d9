/*
 * Posts the registration of an install and turns the HTTP answer into one call of the completion.
 * The body comes from PlayerRegistration, the transport from RestClient, and the answer goes back
 * through ParseReply.
 */
#include "sdk/services/backend/report_player_task.h"

#include "engine/core/log.h"
#include "sdk/services/backend/player_registration.h"
#include "sdk/services/backend/rest_client.h"
#include "sdk/services/stored_state/quorbel_player_prefs.h"

namespace sdk {

void ReportPlayerTask::Report(std::string_view advertisingId) {
  std::string body =
      PlayerRegistration::BuildBody(advertisingId, QuorbelPlayerPrefs::PlayerName(), QuorbelPlayerPrefs::AppsFlyerId());
  // The lambda holds its own copy of the completion and never refers to the task, so the task may
  // be destroyed before the answer comes.
  RestClient::SendPostRequest(PATH, body,
                              [onFinished = onFinished_](int64_t status, const std::string& message,
                                                         const std::string& data) {
                                engine::Log::Debug("ReportPlayerTask " + std::to_string(status) + " " + message);
                                if (!onFinished) return;
                                if (status == 200) {
                                  if (auto reply = PlayerRegistration::ParseReply(data)) {
                                    onFinished(true, reply->playerId, reply->deviceId, reply->name);
                                    return;
                                  }
                                }
                                // Reached by a status other than 200 and by a 200 whose reply
                                // could not be read; the caller can't tell them apart.
                                onFinished(false, -1, {}, {});
                              });
}

}  // namespace sdk
