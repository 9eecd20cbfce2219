#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

// The readers take files, so each input is written to one temporary file per fuzzing process.
inline const std::string& WriteInputFile(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/pmprep-fuzz-" + std::to_string(getpid());
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}
