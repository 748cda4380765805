#include "platform/cd/audio.h"

Audio* audio = nullptr;

Audio::Audio() = default;
Audio::~Audio() = default;

bool Audio::Init() { return true; }

bool Audio::PlaySoundFile(const char*) { return false; }
