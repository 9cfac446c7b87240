// Runs a fuzz target (the database reader, or the statistics reports) once over each ".obd" file
// in the folders (or the single files) named on the command line, for builds without libFuzzer.
// A fault aborts the program; a folder that does not exist is passed over, as a folder of no
// inputs.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsIn(const fs::path& place) {
  std::vector<fs::path> inputs;
  std::error_code ec;
  if (fs::is_regular_file(place, ec)) return {place};
  if (!fs::is_directory(place, ec)) return inputs;
  for (const auto& entry : fs::directory_iterator(place))
    if (entry.is_regular_file() && entry.path().extension() == ".obd")
      inputs.push_back(entry.path());
  std::sort(inputs.begin(), inputs.end());
  return inputs;
}

bool replay(const fs::path& input) {
  std::ifstream in(input, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << input.string() << "\n";
    return false;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  std::cout << "replaying " << input.string() << " (" << bytes.size() << " bytes)" << std::endl;
  LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int replayed = 0;
  bool allRead = true;
  for (int i = 1; i < argc; ++i)
    for (const fs::path& input : inputsIn(argv[i])) {
      allRead = replay(input) && allRead;
      ++replayed;
    }
  std::cout << replayed << " inputs replayed without a fault" << std::endl;
  return allRead ? 0 : 1;
}
