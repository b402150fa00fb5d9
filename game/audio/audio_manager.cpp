/*
 * Plays music and effects through two audio sources and keeps their volumes in static caches
 * backed by the settings store. A volume is read from the store on first use, and the setters
 * write cache and store together. Effects go through CacheClip and multiply the player's volume,
 * the channel's fixed factor and the call's own scale. Music remembers its last scale in
 * bgmVolumeScale, so a later volume change can be applied to the track already set.
 */
#include "game/audio/audio_manager.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/text_format.h"
#include "engine/platform/prefs.h"

namespace game {

float AudioManager::DefaultBgmVolume = 1;
float AudioManager::DefaultSfxVolume = 1;
float AudioManager::DefaultBgmVolumeScale = 1;
float AudioManager::DefaultSfxVolumeScale = 1;
float AudioManager::bgmVolume = -1;
float AudioManager::sfxVolume = -1;
float AudioManager::bgmVolumeScale = 1;

float AudioManager::ReadVolume(const char* key, float defaultValue) {
  float value = engine::Prefs::GetFloat(key, defaultValue);
  // Rejects NaN, infinity and negative numbers, which also keeps a stored -1 from passing for the
  // "not yet read" mark. Values above 1 are accepted.
  if (std::isfinite(value) && value >= 0) return value;
  // Left in the store as it is: a later write of the setting replaces it.
  engine::Log::Warning(engine::Format("audio: stored {0} is not a volume ({1}); using {2}", key, value, defaultValue));
  return defaultValue;
}

float AudioManager::BgmVolume() {
  if (bgmVolume == -1) bgmVolume = ReadVolume(PREF_BGM_VOLUME, DefaultBgmVolume);
  return bgmVolume;
}

void AudioManager::SetBgmVolume(float value) {
  bgmVolume = value;
  // Exists() is asked before Instance(), so without a manager only the cache and the store change;
  // the next PlayBgm picks the value up.
  if (Exists() && Instance()->m_BgmSource)
    Instance()->m_BgmSource->SetVolume(bgmVolumeScale * DefaultBgmVolumeScale * value);
  engine::Prefs::SetFloat(PREF_BGM_VOLUME, value);
}

float AudioManager::SfxVolume() {
  if (sfxVolume == -1) sfxVolume = ReadVolume(PREF_SFX_VOLUME, DefaultSfxVolume);
  return sfxVolume;
}

void AudioManager::SetSfxVolume(float value) {
  sfxVolume = value;
  engine::Prefs::SetFloat(PREF_SFX_VOLUME, value);
}

void AudioManager::ResetCachedVolumes() {
  bgmVolume = -1;
  sfxVolume = -1;
  bgmVolumeScale = 1;
}

void AudioManager::OnSingletonAwake() {
  // Only an object without a parent is marked to outlive the scene; as a child it shares its
  // parent's lifetime.
  if (!gameObject().transform().Parent()) engine::GameObject::DontDestroyOnLoad(&gameObject());
  // Sources wired before waking are kept with their own loop and music flags; only a source made
  // here gets them set.
  if (!m_BgmSource) {
    m_BgmSource = engine::GameObject::Create("Bgm", &transform())->AddComponent<engine::AudioSource>();
    m_BgmSource->SetLoop(true);
    m_BgmSource->SetMusic(true);
  }
  if (!m_SfxSource) m_SfxSource = engine::GameObject::Create("Sfx", &transform())->AddComponent<engine::AudioSource>();
}

void AudioManager::SetSources(engine::AudioSource* bgm, engine::AudioSource* sfx) {
  m_BgmSource = bgm;
  m_SfxSource = sfx;
}

std::shared_ptr<engine::AudioClip> AudioManager::CacheClip(std::string_view path, const std::string& audioName) {
  // The name alone is the key, so `path` matters only until a clip of that name is loaded. Failed
  // loads are not stored and are tried again on the next call.
  if (auto it = m_AudioDict.find(audioName); it != m_AudioDict.end()) return it->second;
  auto clip = engine::AudioClip::Load(std::string(path) + "/" + audioName);
  if (clip) m_AudioDict.emplace(audioName, clip);
  return clip;
}

void AudioManager::PlaySfx(const std::string& audioName, float volumeScale, bool oneShot, bool isLoop) {
  auto clip = CacheClip(m_SfxPath, audioName);
  if (!clip || !m_SfxSource) return;
  // For example a player volume of 0.5, a channel factor of 1 and a scale of 0.8 give 0.4.
  float v = SfxVolume() * DefaultSfxVolumeScale * volumeScale;
  m_SfxSource->SetVolume(v);
  if (oneShot) {
    m_SfxSource->PlayOneShot(clip, v);
    return;
  }
  // The channel keeps its loop flag between calls, so it is set each time; otherwise a sound could
  // inherit looping from the one before.
  m_SfxSource->SetLoop(isLoop);
  m_SfxSource->SetClip(clip);
  m_SfxSource->Play();
}

void AudioManager::PlaySfx(const std::shared_ptr<engine::AudioClip>& audioClip, float volumeScale) {
  if (!audioClip || !m_SfxSource) return;
  m_SfxSource->PlayOneShot(audioClip, SfxVolume() * DefaultSfxVolumeScale * volumeScale);
}

void AudioManager::PlaySfx(const std::vector<std::string>& audioNames, float volumeScale) {
  if (audioNames.empty()) {
    engine::Log::Warning("audio: PlaySfx was given no sounds to choose from");
    return;
  }
  // With three names the index has to be 0, 1 or 2, so this relies on Range leaving out its upper
  // bound.
  PlaySfx(audioNames[engine::Random::Range(0, static_cast<int>(audioNames.size()))], volumeScale, true, false);
}

void AudioManager::PlaySfx(const std::vector<std::shared_ptr<engine::AudioClip>>& audioClips, float volumeScale) {
  if (audioClips.empty()) {
    engine::Log::Warning("audio: PlaySfx was given no sounds to choose from");
    return;
  }
  PlaySfx(audioClips[engine::Random::Range(0, static_cast<int>(audioClips.size()))], volumeScale);
}

void AudioManager::PlayButtonTapSfx() { PlaySfx(m_ButtonTapSfx, 1, true, false); }

void AudioManager::PlayBgm(const std::string& audioName, float volumeScale) {
  // Stored even when there is no source yet, because SetBgmVolume multiplies by it later.
  bgmVolumeScale = volumeScale;
  if (!m_BgmSource) return;
  m_BgmSource->SetVolume(bgmVolumeScale * BgmVolume() * DefaultBgmVolumeScale);
  // Asking for the current track again updates its volume but does not restart it; playback begins
  // only if it had stopped.
  if (const auto& current = m_BgmSource->Clip(); current && current->Name() == audioName) {
    if (!m_BgmSource->IsPlaying()) m_BgmSource->Play();
    return;
  }
  // The old track is stopped and released before the load, so a missing file leaves the channel
  // silent with no clip.
  StopBgm(true);
  auto clip = engine::AudioClip::Load(m_BgmPath + "/" + audioName);
  if (!clip) return;
  m_BgmSource->SetClip(std::move(clip));
  m_BgmSource->Play();
}

void AudioManager::StopBgm(bool clearClip) {
  if (!m_BgmSource) return;
  if (m_BgmSource->IsPlaying()) m_BgmSource->Stop();
  if (clearClip && m_BgmSource->Clip()) m_BgmSource->SetClip(nullptr);
}

}  // namespace game
