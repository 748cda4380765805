#include "platform/cd/cd_disc.h"

#include <cdio/cdio.h>
#include <cdio/logging.h>
#include <strings.h>
#include <sys/stat.h>

#include <mutex>
#include <vector>

#include "support/regular_file.h"

namespace {

CdIo_t* AsCdio(void* handle) {
    return static_cast<CdIo_t*>(handle);
}

bool IsImageName(const std::string& source) {
    static const char kSuffix[] = ".cue";
    const size_t suffixLength = sizeof kSuffix - 1;
    return source.size() > suffixLength &&
           strcasecmp(source.c_str() + source.size() - suffixLength, kSuffix) == 0;
}

const char* DriveName(const std::string& source) {
    return source.empty() ? nullptr : source.c_str();
}

// Handles are opened (and doors moved) one at a time across threads: the
// media watcher opens on its own thread, and libcdio's opening code, the
// cue parser among it, is not known to be reentrant.
std::mutex& OpenMutex() {
    static std::mutex mutex;
    return mutex;
}

// A named drive must be a block device that the system's CD driver takes
// for a CD drive: libcdio opens anything else (/dev/zero, a plain file) as
// well and only fails later, at the first read.
bool IsCdDrive(const std::string& source) {
    struct stat status;
    if (stat(source.c_str(), &status) != 0 || !S_ISBLK(status.st_mode)) return false;
    return cdio_is_device(source.c_str(), DRIVER_DEVICE);
}

// Most bytes of a cue sheet: a disc of 99 tracks needs a few kilobytes. A
// larger file is no cue sheet and is not opened.
constexpr size_t kMaxCueSheetBytes = 64 * 1024;

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The data files a cue sheet's FILE lines name ('FILE "a b.bin" BINARY' or
// 'FILE a.bin BINARY'), as written.
std::vector<std::string> CueDataFiles(const std::string& sheet) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start < sheet.size()) {
        size_t end = sheet.find('\n', start);
        if (end == std::string::npos) end = sheet.size();
        size_t i = start;
        while (i < end && IsBlank(sheet[i])) ++i;
        if (end - i > 5 && strncasecmp(&sheet[i], "FILE", 4) == 0 && IsBlank(sheet[i + 4])) {
            i += 5;
            while (i < end && IsBlank(sheet[i])) ++i;
            size_t nameEnd;
            if (i < end && sheet[i] == '"') {
                ++i;
                nameEnd = sheet.find('"', i);
                if (nameEnd == std::string::npos || nameEnd > end) nameEnd = end;
            } else {
                nameEnd = i;
                while (nameEnd < end && !IsBlank(sheet[nameEnd]) && sheet[nameEnd] != '\r') {
                    ++nameEnd;
                }
            }
            if (nameEnd > i) names.push_back(sheet.substr(i, nameEnd - i));
        }
        start = end + 1;
    }
    return names;
}

// libcdio opens the cue sheet and its data files with blocking calls: a FIFO
// or a device in their place would hold the thread that opens, for ever.
// Empty when every one is a regular file (or missing, which libcdio
// reports), else why not.
std::string ImageRefusal(const std::string& cue) {
    std::string sheet;
    std::string reason;
    if (!ReadRegularFile(cue, kMaxCueSheetBytes + 1, &sheet, &reason)) {
        return reason == kNoSuchFileReason ? std::string() : cue + ": " + reason;
    }
    if (sheet.size() > kMaxCueSheetBytes) {
        return cue + ": larger than " + std::to_string(kMaxCueSheetBytes) + " bytes, not a cue sheet";
    }
    const size_t slash = cue.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : cue.substr(0, slash + 1);
    for (const std::string& name : CueDataFiles(sheet)) {
        const std::string path = name[0] == '/' ? name : folder + name;
        if (!IsRegularFile(path, &reason) && reason != kNoSuchFileReason) {
            return path + ": " + reason;
        }
    }
    return std::string();
}

CdIo_t* OpenCdio(const std::string& source, std::string* refusal) {
    CdDisc::PrepareLibrary();
    if (IsImageName(source)) {
        const std::string why = ImageRefusal(source);
        if (!why.empty()) {
            if (refusal != nullptr) *refusal = why;
            return nullptr;
        }
    }
    std::lock_guard<std::mutex> lock(OpenMutex());
    if (IsImageName(source)) return cdio_open_cue(source.c_str());
    if (!source.empty() && !IsCdDrive(source)) return nullptr;
    return cdio_open(DriveName(source), DRIVER_DEVICE);
}

// libcdio's messages are of no use to the user here: every failure reaches
// the caller as a result. The default handler would also exit the process.
void DropLibraryMessage(cdio_log_level_t, const char*) {}

}  // namespace

CdDisc::~CdDisc() {
    Close();
}

void CdDisc::PrepareLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        cdio_log_set_handler(DropLibraryMessage);
        cdio_init();
    });
}

bool CdDisc::Open(const std::string& source, std::string* refusal) {
    Close();
    handle_ = OpenCdio(source, refusal);
    if (handle_ == nullptr) return false;
    if (!ReadTrackTable()) trackCount_ = 0;
    return true;
}

void CdDisc::Close() {
    if (handle_ != nullptr) {
        std::lock_guard<std::mutex> lock(OpenMutex());
        cdio_destroy(AsCdio(handle_));
    }
    handle_ = nullptr;
    trackCount_ = 0;
}

bool CdDisc::ReadTrackTable() {
    CdIo_t* cdio = AsCdio(handle_);
    const track_t first = cdio_get_first_track_num(cdio);
    const track_t last = cdio_get_last_track_num(cdio);
    if (first == CDIO_INVALID_TRACK || last == CDIO_INVALID_TRACK || last < first) return false;
    const int count = last - first + 1;
    if (count > kMaxTracks) return false;
    // Every track lies between the disc's start and its lead-out: an image
    // whose cue sheet puts a track past the end of its bin file would
    // otherwise give that track a count of sectors wrapped round below 0.
    const lsn_t leadOut = cdio_get_track_lsn(cdio, CDIO_CDROM_LEADOUT_TRACK);
    if (leadOut == CDIO_INVALID_LSN || leadOut <= 0) return false;
    for (int i = 0; i < count; ++i) {
        const track_t number = static_cast<track_t>(first + i);
        const lsn_t start = cdio_get_track_lsn(cdio, number);
        const unsigned sectors = cdio_get_track_sec_count(cdio, number);
        if (start == CDIO_INVALID_LSN || start < 0 || start >= leadOut || sectors == 0 ||
            sectors > static_cast<unsigned>(leadOut - start)) {
            return false;
        }
        tracks_[i].startLsn = start;
        tracks_[i].sectorCount = static_cast<int32_t>(sectors);
        tracks_[i].audio = cdio_get_track_format(cdio, number) == TRACK_FORMAT_AUDIO;
    }
    trackCount_ = count;
    return true;
}

const CdTrackInfo* CdDisc::Track(int track) const {
    if (track < 1 || track > trackCount_) return nullptr;
    return &tracks_[track - 1];
}

bool CdDisc::ReadAudio(int32_t lsn, int count, uint8_t* out) {
    if (handle_ == nullptr || count <= 0) return false;
    return cdio_read_audio_sectors(AsCdio(handle_), out, lsn, static_cast<uint32_t>(count)) ==
           DRIVER_OP_SUCCESS;
}

bool CdDisc::OpenDoor(const std::string& source) {
    if (IsImageName(source)) return false;
    PrepareLibrary();
    std::lock_guard<std::mutex> lock(OpenMutex());
    return cdio_eject_media_drive(DriveName(source)) == DRIVER_OP_SUCCESS;
}

bool CdDisc::CloseDoor(const std::string& source) {
    if (IsImageName(source)) return false;
    PrepareLibrary();
    std::lock_guard<std::mutex> lock(OpenMutex());
    driver_id_t driver = DRIVER_DEVICE;
    return cdio_close_tray(DriveName(source), &driver) == DRIVER_OP_SUCCESS;
}

bool CdDisc::ProbeDisc(const std::string& source) {
    CdDisc probe;
    return probe.Open(source) && probe.HasDisc();
}
