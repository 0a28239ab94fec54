// Archive reader: opening a damaged archive and reading its records must never crash.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "shell/formats/Archive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tortivane::TASDb archive;
    if (!archive.OpenFromMemory(std::vector<uint8_t>(data, data + size))) return 0;
    // One buffer for the whole run, as the game reuses one across records: a fresh one
    // each run would cost more in page faults than the reading itself.
    static std::vector<uint8_t> record;
    for (int i = 0; i < archive.RecordCount(); ++i) {
        archive.ReadRecordAt(i, record);
        archive.FindRecord(archive.Record(i).name);
    }
    return 0;
}
