// The built game folder's archives, as content tests read them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/formats/Archive.h"
#include "shell/formats/ImageRecord.h"

namespace tortivane {

// Opens data/NAME of a built game folder.
inline bool OpenDataArchive(TASDb& archive, const std::string& folder, const std::string& name) {
    archive.SetFileName((std::filesystem::path(folder) / "data" / name).string());
    return archive.Open();
}

// The image record NAME; a record that is missing or does not decode fails the test.
inline TImageData DecodeImage(const TASDb& archive, const std::string& name) {
    std::vector<uint8_t> bytes;
    TImageData image;
    EXPECT_TRUE(archive.ReadRecord(name, bytes) && DecodeImageRecord(bytes, image, nullptr))
        << archive.FileName() << ": " << name;
    return image;
}

}  // namespace tortivane
