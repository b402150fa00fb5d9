#pragma once
// The one place that plays the game's sound: a looping music channel and an
// effects channel, clips loaded by name from the sound folders and cached,
// and the two volumes kept in the settings store between runs.
//
//   AudioManager::Instance()->PlayBgm("Background Music", 1);
//   AudioManager::Instance()->PlaySfx("sfx_win");

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/services/utilities/singleton.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class AudioManager : public sdk::Singleton<AudioManager> {
 public:
  static constexpr const char* PREF_BGM_VOLUME = "BGM_VOLUME";
  static constexpr const char* PREF_SFX_VOLUME = "SFX_VOLUME";

  // Volumes used when none is stored.
  static float DefaultBgmVolume;
  static float DefaultSfxVolume;
  // Fixed factors of the two channels.
  static float DefaultBgmVolumeScale;
  static float DefaultSfxVolumeScale;
  // Cached volumes; -1 means not yet read from the store.
  static float bgmVolume;
  static float sfxVolume;
  // Factor of the music channel, set by every PlayBgm.
  static float bgmVolumeScale;

  // The stored music volume (read once, then cached).
  static float BgmVolume();
  // Caches and stores the music volume and applies it to the playing music.
  static void SetBgmVolume(float value);
  // The stored effects volume (read once, then cached).
  static float SfxVolume();
  // Caches and stores the effects volume; the next effect plays at it.
  static void SetSfxVolume(float value);
  // Forgets the cached volumes so the next read goes to the store (a new run, tests).
  static void ResetCachedVolumes();

  // Loads `path`/`audioName` into the cache unless a clip of that name is
  // there; returns the cached clip (null when the file is missing).
  std::shared_ptr<engine::AudioClip> CacheClip(std::string_view path, const std::string& audioName);
  // Plays an effect by name: once over whatever plays when `oneShot`, else as
  // the effects channel's own clip (looping when `isLoop`).
  void PlaySfx(const std::string& audioName, float volumeScale = 1, bool oneShot = true, bool isLoop = false);
  // Plays a clip once on the effects channel, leaving the channel's volume as it is.
  void PlaySfx(const std::shared_ptr<engine::AudioClip>& audioClip, float volumeScale = 1);
  // Plays one of the named effects, chosen at random, once.
  void PlaySfx(const std::vector<std::string>& audioNames, float volumeScale = 1);
  // Plays one of the clips, chosen at random, once.
  void PlaySfx(const std::vector<std::shared_ptr<engine::AudioClip>>& audioClips, float volumeScale = 1);
  void PlayButtonTapSfx();
  // Plays the named music (looping); a track that is already set only makes sure it plays.
  void PlayBgm(const std::string& audioName, float volumeScale = 1);
  // Stops the music; with `clearClip` also lets go of its clip.
  void StopBgm(bool clearClip = false);

  engine::AudioSource* BgmSource() const { return m_BgmSource; }
  engine::AudioSource* SfxSource() const { return m_SfxSource; }
  // Scene wiring; without it the manager makes its two channels when it wakes.
  void SetSources(engine::AudioSource* bgm, engine::AudioSource* sfx);
  const std::map<std::string, std::shared_ptr<engine::AudioClip>>& AudioDict() const { return m_AudioDict; }

  std::string m_BgmPath = "Sounds/Bgm";
  std::string m_SfxPath = "Sounds/Sfx";
  std::string m_ButtonTapSfx = "sfx_button_tap";

 protected:
  void OnSingletonAwake() override;

 private:
  static float ReadVolume(const char* key, float defaultValue);

  engine::AudioSource* m_BgmSource = nullptr;
  engine::AudioSource* m_SfxSource = nullptr;
  std::map<std::string, std::shared_ptr<engine::AudioClip>> m_AudioDict;
};

}  // namespace game
