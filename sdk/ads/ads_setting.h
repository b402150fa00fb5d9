#pragma once
// Which networks exist, which formats each serves, their shares in the random
// network choice and the positions that count as in-game. The editor-set
// values live in assets/data/AdsSetting.json; the shares come from the remote
// value "mediation_config" once per process, else 100 for the first network.
//
//   AdsSetting& setting = AdsSetting::Instance().Init();
//   MediationPercent shares = setting.GetMediationPercent();

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/ads/ad_types.h"
#include "sdk/ads/mediation_data.h"
#include "sdk/services/utilities/singleton.h"

namespace sdk {

class AdsSetting : public SingletonScriptableObject<AdsSetting> {
 public:
  static const char* FileName() { return "AdsSetting"; }
  // Reads the editor-set fields present in `json` (member names are the field names).
  void FromJson(const nlohmann::json& json);

  AdsSetting();

  MediationData mediationData;
  MediationPercent mediationPercent;
  bool useSingleMediation = false;
  std::vector<InterstitialPositionType> ingameInterPosList;
  std::vector<RewardedPositionType> ingameRewardPosList;
  std::vector<AdScreenType> ingameAdScreenList;
  bool admobTemp = false;
  bool checkInterPercent = true;
  GettingConfigMethod configMethod = GettingConfigMethod::SERVER_QUORBEL;
  std::vector<MediationType> mediationList;  // the networks, in order
  MediationFormat2 mediationFormat2;
  bool mediationLoaded = false;

  // Takes the network list from the format table and loads the shares.
  AdsSetting& Init();
  // Reads "mediation_config" once per process; an empty or unreadable value
  // (or checkInterPercent off) gives 100 to the first network.
  void LoadMediationSettingFromServer();
  void LoadMediation() { LoadMediationSettingFromServer(); }
  MediationPercent GetMediationPercent();
  // Adds the networks with a share above 0 to the network list.
  void SetupMediation();
  void AddMaxApplovin();
  void AddIronsource();
  void AddAdmob();
  // Kept for the editor's build scripts; has no effect.
  void RegistryDefineTag(const std::string& defineTag) {}

  // Forgets the process-wide flag (tests).

 private:
  void LoadMediationDefault();
  void AddNetwork(MediationType type);
};

}  // namespace sdk
