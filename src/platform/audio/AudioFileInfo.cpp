#include "platform/audio/AudioFileInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace {
using Bytes = std::vector<unsigned char>;

std::uint32_t Le32(const Bytes& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t Le16(const Bytes& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }
std::uint64_t Le64(const Bytes& b, std::size_t at) {
    return Le32(b, at) | (std::uint64_t(Le32(b, at + 4)) << 32);
}
bool Matches(const Bytes& b, std::size_t at, const char* tag) {
    const std::size_t n = std::strlen(tag);
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

// RIFF chunks: the "fmt " chunk gives the frame size and rate, the "data" chunk's size the frames.
bool WavLength(const Bytes& b, float& seconds) {
    if (!Matches(b, 0, "RIFF") || !Matches(b, 8, "WAVE")) return false;
    std::uint32_t rate = 0, blockAlign = 0;
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le32(b, at + 4);
        if (Matches(b, at, "fmt ") && size >= 16 && at + 8 + 16 <= b.size()) {
            rate = Le32(b, at + 12);
            blockAlign = Le16(b, at + 20);
        } else if (Matches(b, at, "data")) {
            if (rate == 0 || blockAlign == 0) return false;
            // A writer that streamed the file may leave the size too large: trust the bytes present.
            const std::size_t present = b.size() - (at + 8);
            const std::size_t bytes = size < present ? size : present;
            seconds = static_cast<float>(double(bytes / blockAlign) / rate);
            return true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to even sizes
    }
    return false;
}

// The first page carries the Vorbis identification header with the sample rate;
// the last page's granule position is the stream's length in samples.
bool OggVorbisLength(const Bytes& b, float& seconds) {
    if (!Matches(b, 0, "OggS") || b.size() < 27) return false;
    const std::size_t headerEnd = 27 + b[26];
    if (!Matches(b, headerEnd, "\x01vorbis") || headerEnd + 16 > b.size()) return false;
    const std::uint32_t rate = Le32(b, headerEnd + 12);
    if (rate == 0) return false;
    for (std::size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (!Matches(b, at, "OggS") || b[at + 4] != 0) continue;
        const std::uint64_t granule = Le64(b, at + 6);
        if (granule == ~std::uint64_t{0}) continue;  // a page where no packet ends
        seconds = static_cast<float>(double(granule) / rate);
        return true;
    }
    return false;
}
}  // namespace

bool AudioFileInfo::ReadLength(const std::string& path, float& seconds) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    // One read of the whole file: a byte-by-byte stream made start-up crawl.
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    Bytes bytes(static_cast<std::size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
    if (bytes.size() < 12) return false;
    return WavLength(bytes, seconds) || OggVorbisLength(bytes, seconds);
}
