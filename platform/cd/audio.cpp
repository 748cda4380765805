/*
 * Loads a whole wave file into memory and hands it to SDL's audio queue, so playback goes on
 * without a callback. PlaySoundFile starts the SDL subsystem and the output on demand and keeps
 * both for later sounds; the destructor releases them in reverse order.
 */
#include "platform/cd/audio.h"

#include <SDL.h>
#include <unistd.h>

#include <cstdio>

#include "support/regular_file.h"

Audio* audio = nullptr;

Audio::Audio() = default;

Audio::~Audio() {
    CloseOutput();
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::Init() {
    return true;
}

bool Audio::IsPlaying() const {
    // Counts only bytes still queued, not those already passed to the device, so this can turn
    // false just before the sound ends.
    return output_ != 0 && SDL_GetQueuedAudioSize(output_) > 0;
}

void Audio::CloseOutput() {
    if (output_ != 0) SDL_CloseAudioDevice(output_);
    output_ = 0;
}

bool Audio::PlaySoundFile(const char* fileName) {
    if (fileName == nullptr || IsPlaying()) return false;
    if (!audioSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audioSubsystem_ = true;
    }
    SDL_AudioSpec wave;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // Opened here rather than by SDL, which would wait on a FIFO.
    const int fd = OpenRegularFile(fileName, nullptr);
    if (fd < 0) return false;
    // Ownership moves from fd to file to stream, so each failure path closes only the latest
    // holder.
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        close(fd);
        return false;
    }
    SDL_RWops* stream = SDL_RWFromFP(file, SDL_TRUE);
    if (stream == nullptr) {
        std::fclose(file);
        return false;
    }
    // The 1 makes SDL close the stream, and the file with it, even on failure.
    if (SDL_LoadWAV_RW(stream, 1, &wave, &samples, &length) == nullptr) return false;

    // The output is opened in the file's own sample format (SDL converts it
    // for the hardware); an idle output of another format is replaced.
    if (output_ != 0 && (wave.freq != outputFrequency_ || wave.format != outputFormat_ ||
                         wave.channels != outputChannels_)) {
        CloseOutput();
    }
    if (output_ == 0) {
        wave.callback = nullptr;  // samples are queued
        wave.userdata = nullptr;
        output_ = SDL_OpenAudioDevice(nullptr, 0, &wave, nullptr, 0);
        if (output_ == 0) {
            SDL_FreeWAV(samples);
            return false;
        }
        outputFrequency_ = wave.freq;
        outputFormat_ = wave.format;
        outputChannels_ = wave.channels;
    }
    const bool queued = SDL_QueueAudio(output_, samples, length) == 0;
    // SDL_QueueAudio copies the samples, so the buffer can go either way.
    SDL_FreeWAV(samples);
    if (!queued) return false;
    // A newly opened device starts paused.
    SDL_PauseAudioDevice(output_, 0);
    return true;
}
