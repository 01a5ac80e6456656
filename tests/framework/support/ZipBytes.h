#pragma once
// Builds a ZIP archive in memory from (member name, bytes) pairs, names kept
// exactly as given (hostile ones included), and a tiny WAV for sound members.

#include <zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace TestSupport {

inline std::string ZipBytes(const std::vector<std::pair<std::string, std::string>>& members)
{
    static int serial = 0;
    const auto path = std::filesystem::temp_directory_path() /
                      ("kodran-zip-" + std::to_string(::getpid()) + "-" + std::to_string(++serial) + ".zip");
    int error = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!zip) {
        return {};
    }
    for (const auto& [name, bytes] : members) {
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(zip);  // reads the buffers: they outlive it
    std::ifstream in(path, std::ios::binary);
    std::stringstream out;
    out << in.rdbuf();
    std::filesystem::remove(path);
    return out.str();
}

// A 16-bit mono WAV of `frames` silent samples at 22050 Hz.
inline std::string WavBytes(unsigned frames)
{
    auto put = [](std::string& s, unsigned v, int n) {
        for (int i = 0; i < n; ++i) {
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    };
    std::string w = "RIFF";
    put(w, 36 + frames * 2, 4);
    w += "WAVEfmt ";
    put(w, 16, 4);
    put(w, 1, 2);
    put(w, 1, 2);
    put(w, 22050, 4);
    put(w, 44100, 4);
    put(w, 2, 2);
    put(w, 16, 2);
    w += "data";
    put(w, frames * 2, 4);
    w += std::string(frames * 2, '\0');
    return w;
}

// A PNG of one transparent pixel.
inline std::string PngBytes()
{
    static constexpr char kPng[] = "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78\xda\x63\x64\x60\xf8\x5f\x0f\x00\x02\x87\x01\x80\xeb\x47\xba\x92\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82";
    return std::string(kPng, sizeof kPng - 1);
}

}  // namespace TestSupport
