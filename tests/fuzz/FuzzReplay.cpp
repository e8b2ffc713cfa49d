// Runs each saved input of a fuzz target once, without libFuzzer: every build replays the corpus
// in CTest, so an input that once broke a loader stays a regression test. Linked with one
// target's source; arguments are corpus folders or single inputs.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> Inputs(int argc, char** argv, bool& missing)
{
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path path = argv[i];
        std::error_code error;
        if (std::filesystem::is_directory(path, error)) {
            std::vector<std::filesystem::path> found;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(path, error))
                if (entry.is_regular_file())
                    found.push_back(entry.path());
            std::sort(found.begin(), found.end());
            inputs.insert(inputs.end(), found.begin(), found.end());
        } else if (std::filesystem::is_regular_file(path, error)) {
            inputs.push_back(path);
        } else {
            std::fprintf(stderr, "fuzz replay: %s is neither a folder nor a file\n", argv[i]);
            missing = true;
        }
    }
    return inputs;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CORPUS_FOLDER_OR_INPUT...\n", argv[0]);
        return 2;
    }
    bool missing = false;
    std::vector<std::filesystem::path> inputs = Inputs(argc, argv, missing);
    if (missing)
        return 2;
    // A replay of nothing would pass while testing nothing.
    if (inputs.empty()) {
        std::fprintf(stderr, "fuzz replay: no inputs found\n");
        return 1;
    }
    for (const std::filesystem::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        std::string bytes(std::istreambuf_iterator<char>(in), {});
        if (!in && !in.eof()) {
            std::fprintf(stderr, "fuzz replay: cannot read %s\n", input.c_str());
            return 2;
        }
        // A buffer of exactly the input's size, as libFuzzer gives, so that AddressSanitizer
        // sees a read one byte past the end.
        auto data = std::make_unique<std::uint8_t[]>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), data.get());
        LLVMFuzzerTestOneInput(data.get(), bytes.size());
    }
    std::printf("fuzz replay: %zu inputs ran\n", inputs.size());
    return 0;
}
