/*
 * Converts between a Pcm in memory and the bytes of a 16-bit integer wave file. Encoding writes
 * one fixed 44-byte header and then the samples; decoding walks the file chunk by chunk, so it
 * copes with extra chunks too. Numbers are built and split byte by byte, lowest byte first, so the
 * machine's own byte order does not matter.
 */
#include "engine/audio/Pcm.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(tag[i]));
}

uint32_t Get32(const std::vector<uint8_t>& in, size_t at) {
    if (at + 4 > in.size()) throw std::runtime_error("wave file cut short");
    // The top byte is widened to unsigned before its shift, because as a plain int a byte of 128
    // or more would land in the sign bit.
    return in[at] | (in[at + 1] << 8) | (in[at + 2] << 16) | (static_cast<uint32_t>(in[at + 3]) << 24);
}
uint16_t Get16(const std::vector<uint8_t>& in, size_t at) {
    if (at + 2 > in.size()) throw std::runtime_error("wave file cut short");
    return static_cast<uint16_t>(in[at] | (in[at + 1] << 8));
}
// Input too short for the tag gives false rather than an exception, so an empty file is reported
// as "not a wave file".
bool TagAt(const std::vector<uint8_t>& in, size_t at, const char* tag) {
    return at + 4 <= in.size() && std::memcmp(in.data() + at, tag, 4) == 0;
}

}  // namespace

std::vector<uint8_t> EncodeWav(const Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.Samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // This size leaves out the 8 bytes of the tag and the size itself: three mono samples make 6
    // data bytes, 42 here and a file of 50.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // integer PCM
    Put16(out, static_cast<uint16_t>(pcm.Channels));
    Put32(out, static_cast<uint32_t>(pcm.SampleRate));
    Put32(out, static_cast<uint32_t>(pcm.SampleRate * pcm.Channels * 2));
    Put16(out, static_cast<uint16_t>(pcm.Channels * 2));
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (int16_t sample : pcm.Samples)
        Put16(out, static_cast<uint16_t>(sample));
    return out;
}

Pcm DecodeWav(const std::vector<uint8_t>& bytes) {
    if (!TagAt(bytes, 0, "RIFF") || !TagAt(bytes, 8, "WAVE")) throw std::runtime_error("not a wave file");
    Pcm pcm;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const uint32_t size = Get32(bytes, at + 4);
        const size_t body = at + 8;
        // Checked before the chunk is used, so the sample loop below stays inside the buffer.
        if (body + size > bytes.size()) throw std::runtime_error("wave chunk runs past the end");
        if (TagAt(bytes, at, "fmt ")) {
            if (Get16(bytes, body) != 1 || Get16(bytes, body + 14) != 16)
                throw std::runtime_error("only 16-bit integer PCM is supported");
            pcm.Channels = Get16(bytes, body + 2);
            pcm.SampleRate = static_cast<int>(Get32(bytes, body + 4));
            if (pcm.Channels < 1 || pcm.Channels > 2) throw std::runtime_error("only mono or stereo");
            haveFormat = true;
        } else if (TagAt(bytes, at, "data")) {
            if (!haveFormat) throw std::runtime_error("wave data before its format");
            // An odd last byte is dropped, and a size of 0 gives a Pcm without samples.
            pcm.Samples.resize(size / 2);
            for (size_t i = 0; i < pcm.Samples.size(); ++i)
                pcm.Samples[i] = static_cast<int16_t>(Get16(bytes, body + 2 * i));
            return pcm;
        }
        // Chunks with other tags are stepped over here: one of 5 bytes moves on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    throw std::runtime_error("wave file has no data");
}

}  // namespace engine
