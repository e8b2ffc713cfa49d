// Fuzz target: arbitrary bytes as prefs.sqlite in a data folder of its own, opened as the
// start-up opens the store. Whatever the bytes, the store opens (a file it cannot read is moved
// aside and it starts empty; one whose table would refuse writes is carried into a fresh file),
// reads give a value or the default, a commit lands, and a committed write is there when the
// folder is opened again.
#include "engine/prefs/SqlitePreferenceStore.h"
#include "tests/fuzz/FuzzCheck.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace spinshot {
namespace {

// Removed when the fuzzing process exits.
class DataFolder
{
public:
    DataFolder()
        : path(std::filesystem::temp_directory_path() /
               ("spinshot-fuzz-store-" + std::to_string(::getpid())))
    {}
    ~DataFolder()
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    // An empty folder holding only prefs.sqlite with these bytes.
    void Reset(const std::uint8_t* data, std::size_t size) const
    {
        std::error_code error;
        std::filesystem::remove_all(path, error);
        std::filesystem::create_directories(path, error);
        std::ofstream out(path / SqlitePreferenceStore::kFileName, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        fuzz::Check(out.good(), "the fuzz input is written to the data folder");
    }

    const std::filesystem::path path;
};

// The keys the game keeps, read with each kind a caller might ask for.
void ReadAsTheGameWould(const PreferenceStore& store)
{
    for (const char* key : {"spinshot.Level", "spinshot.Money", "spinshot.SelectedSkin", ""}) {
        (void)store.HasKey(key);
        (void)store.GetInt(key, -1);
        (void)store.GetFloat(key, -1.0f);
        (void)store.GetString(key, "none");
    }
}

std::unique_ptr<SqlitePreferenceStore> OpenStore(const DataFolder& folder)
{
    Result<std::unique_ptr<SqlitePreferenceStore>> store = SqlitePreferenceStore::Open(folder.path);
    if (!store.Ok())
        std::fprintf(stderr, "fuzz: %s\n", store.Error().c_str());
    fuzz::Check(store.Ok(), "a writable data folder always gives a store");
    return std::move(store.Value());
}

}  // namespace
}  // namespace spinshot

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace spinshot;
    static const DataFolder folder;
    folder.Reset(data, size);
    {
        std::unique_ptr<SqlitePreferenceStore> store = OpenStore(folder);
        ReadAsTheGameWould(*store);
        store->SetInt("spinshot.Level", 7);
        store->SetInt("spinshot.Money", -40);
        store->SetFloat("spinshot.Volume", 0.25f);
        store->SetString("spinshot.SelectedSkin", "Скаут");
        store->DeleteKey("spinshot.Unused");
        fuzz::Check(store->Commit(), "a commit to a store the folder gave lands");
        fuzz::Check(store->GetInt("spinshot.Level", -1) == 7, "a write reads back at once");
    }
    std::unique_ptr<SqlitePreferenceStore> reopened = OpenStore(folder);
    fuzz::Check(reopened->GetInt("spinshot.Level", -1) == 7 &&
                    reopened->GetInt("spinshot.Money", 0) == -40 &&
                    reopened->GetFloat("spinshot.Volume", -1.0f) == 0.25f &&
                    reopened->GetString("spinshot.SelectedSkin", "") == "Скаут",
                "committed writes are there when the folder is opened again");
    ReadAsTheGameWould(*reopened);
    return 0;
}
