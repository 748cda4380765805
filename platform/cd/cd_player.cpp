/*
 * Sound is pulled, not pushed: SDL's callback enters Fill, which copies bytes out of chunk_ and
 * reads more sectors whenever that runs dry. Start and Halt just change the shared play state
 * under discMutex_, so they take effect when Fill next gets that lock. Notifications pass through
 * queue_ under queueMutex_. Where both locks are held, discMutex_ is taken first, and that order
 * must stay to avoid a deadlock.
 */
#include "platform/cd/cd_player.h"

#include <algorithm>
#include <cstring>

#include "console/console.h"

namespace {

constexpr int kOutputRate = 44100;
constexpr int kOutputChannels = 2;

}  // namespace

CdPlayer::~CdPlayer() {
    // The callback holds a pointer to this object, so the output has to be closed before the
    // members go away.
    Close();
}

bool CdPlayer::OpenDisc(const std::string& source) {
    Close();
    std::lock_guard<std::mutex> lock(discMutex_);
    // Kept even when the open below fails, so that RefreshDisc can try the same source again
    // later.
    source_ = source;
    nextLsn_ = 0;
    chunkPos_ = chunkLength_ = 0;
    std::string refusal;
    if (disc_.Open(source_, &refusal)) return true;
    if (!refusal.empty()) Printf("cdAudio: disc image not opened: %s\n", refusal.c_str());
    return false;
}

void CdPlayer::Close() {
    // The output goes first, without the disc lock: closing it waits for the
    // audio thread, which may be waiting for that lock in its callback.
    CloseOutput();
    std::lock_guard<std::mutex> lock(discMutex_);
    // Unlike Halt, closing queues no kCdNotifyAborted for a play it cuts off.
    playing_ = false;
    notify_ = false;
    disc_.Close();
}

// Opens the output at the first Start and leaves it open until Close. If the device fails to open,
// audioSubsystem_ stays true, so a retry does not initialise the subsystem twice and CloseOutput
// still balances it.
bool CdPlayer::EnsureOutput() {
    if (output_ != 0) return true;
    if (!audioSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        audioSubsystem_ = true;
    }
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = kOutputRate;
    want.format = AUDIO_S16LSB;  // the byte order of CD audio sectors
    want.channels = kOutputChannels;
    want.samples = kOutputFrames;
    want.callback = AudioCallback;
    want.userdata = this;
    SDL_AudioSpec have;
    // With no allowed changes (the last 0), SDL converts to the hardware's format itself, so Fill
    // can copy disc bytes unchanged.
    output_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (output_ == 0) return false;
    // Runs from now on; the callback sends silence while nothing plays.
    SDL_PauseAudioDevice(output_, 0);
    return true;
}

void CdPlayer::CloseOutput() {
    if (output_ != 0) SDL_CloseAudioDevice(output_);
    output_ = 0;
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem_ = false;
}

bool CdPlayer::RefreshDisc() {
    std::lock_guard<std::mutex> lock(discMutex_);
    if (playing_) return disc_.HasDisc();
    return disc_.Open(source_) && disc_.HasDisc();
}

int CdPlayer::TrackCount() {
    std::lock_guard<std::mutex> lock(discMutex_);
    return disc_.TrackCount();
}

bool CdPlayer::Track(int track, CdTrackInfo* out) {
    std::lock_guard<std::mutex> lock(discMutex_);
    const CdTrackInfo* info = disc_.Track(track);
    if (info == nullptr) return false;
    *out = *info;
    return true;
}

int32_t CdPlayer::Position() {
    std::lock_guard<std::mutex> lock(discMutex_);
    const int unsent = chunkLength_ - chunkPos_;
    // Unsent bytes are rounded up to whole sectors, so a partly sent sector counts as unsent. With
    // 2352-byte sectors, nextLsn_ 108 and 5000 of 18816 bytes sent, 13816 bytes remain, which
    // round up to 6 sectors: the position is 102.
    return nextLsn_ - (unsent + kCdSectorBytes - 1) / kCdSectorBytes;
}

bool CdPlayer::Start(int32_t fromLsn, int32_t endLsn, bool notify, unsigned deviceId) {
    if (!EnsureOutput()) return false;
    std::lock_guard<std::mutex> lock(discMutex_);
    if (!disc_.HasDisc()) return false;
    const CdTrackInfo* last = disc_.Track(disc_.TrackCount());
    // endLsn is exclusive, so it may equal the sector just after the last track: a last track at
    // 1000 with 500 sectors allows 1500.
    if (endLsn > last->startLsn + last->sectorCount) return false;
    if (fromLsn >= 0) {
        if (fromLsn >= endLsn) return false;
        nextLsn_ = fromLsn;
        chunkPos_ = chunkLength_ = 0;
    } else if (endLsn < nextLsn_) {
        // Resuming with an end inside the sectors already read: drop those past
        // the end, or refuse when the end lies before what is left to send.
        const int dropBytes = (nextLsn_ - endLsn) * kCdSectorBytes;
        // Example: nextLsn_ is 108 with 8 sectors in chunk_, and the new end is 105. Three sectors
        // are dropped and five stay; if five or more were already sent, nothing is left and the
        // start is refused.
        if (chunkLength_ - dropBytes <= chunkPos_) return false;
        chunkLength_ -= dropBytes;
        nextLsn_ = endLsn;
    } else if (endLsn == nextLsn_ && chunkPos_ == chunkLength_) {
        return false;
    }
    // Every refusal lies above this point, so a failed Start leaves the running play and its
    // notification as they were.
    if (playing_ && notify_) Queue(kCdNotifySuperseded, playDeviceId_);
    {
        // Completions of earlier plays not yet taken are stale now.
        std::lock_guard<std::mutex> queueLock(queueMutex_);
        // Superseded and aborted entries stay in the queue, including the one just added.
        queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                    [](const CdNotification& n) {
                                        return n.code == kCdNotifySuccessful ||
                                               n.code == kCdNotifyFailure;
                                    }),
                     queue_.end());
    }
    playing_ = true;
    notify_ = notify;
    playDeviceId_ = deviceId;
    endLsn_ = endLsn;
    return true;
}

bool CdPlayer::Halt() {
    std::lock_guard<std::mutex> lock(discMutex_);
    if (!playing_) return false;
    // chunk_ and its counters are left alone, so a later Start with a negative fromLsn goes on at
    // the very next byte.
    playing_ = false;
    if (notify_) Queue(kCdNotifyAborted, playDeviceId_);
    notify_ = false;
    return true;
}

// The caller must hold discMutex_. Clearing notify_ ensures that one play reports its end no more
// than once.
void CdPlayer::EndPlayLocked(unsigned code) {
    playing_ = false;
    if (notify_) Queue(code, playDeviceId_);
    notify_ = false;
}

void CdPlayer::Queue(unsigned code, unsigned deviceId) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queue_.size() >= kMaxQueuedNotifications) queue_.pop_front();
    CdNotification notification;
    notification.code = code;
    notification.deviceId = deviceId;
    queue_.push_back(notification);
}

bool CdPlayer::TakeNotification(CdNotification* out) {
    std::lock_guard<std::mutex> lock(queueMutex_);
    if (queue_.empty()) return false;
    *out = queue_.front();
    queue_.pop_front();
    return true;
}

void SDLCALL CdPlayer::AudioCallback(void* self, Uint8* stream, int length) {
    static_cast<CdPlayer*>(self)->Fill(stream, length);
}

void CdPlayer::Fill(uint8_t* out, int length) {
    std::lock_guard<std::mutex> lock(discMutex_);
    int pos = 0;
    while (pos < length) {
        // Both endings below clear playing_ and loop back to here, so the rest of the buffer is
        // filled with silence instead of stale data.
        if (!playing_) {
            std::memset(out + pos, 0, static_cast<size_t>(length - pos));
            return;
        }
        if (chunkPos_ == chunkLength_) {
            if (nextLsn_ >= endLsn_) {
                EndPlayLocked(kCdNotifySuccessful);
                continue;
            }
            // The last read is shortened to stop at the end: from 100 to 110 it reads 8 sectors,
            // then 2.
            const int count = std::min(kSectorsPerRead, static_cast<int>(endLsn_ - nextLsn_));
            if (!disc_.ReadAudio(nextLsn_, count, chunk_)) {
                // nextLsn_ has not advanced, so a resumed play tries the same sectors again.
                EndPlayLocked(kCdNotifyFailure);
                continue;
            }
            chunkPos_ = 0;
            chunkLength_ = count * kCdSectorBytes;
            nextLsn_ += count;
        }
        const int copy = std::min(length - pos, chunkLength_ - chunkPos_);
        std::memcpy(out + pos, chunk_ + chunkPos_, static_cast<size_t>(copy));
        pos += copy;
        chunkPos_ += copy;
    }
}
