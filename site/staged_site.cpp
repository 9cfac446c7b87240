#include "site/staged_site.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>

#include "site/site_names.h"
#include "store/store_error.h"

namespace ovalbook {

namespace {

namespace fs = std::filesystem;

// ".ovalbook-site-PID-XXXXXX": hidden, and named after the process that writes into it, so
// that a later generation knows a folder whose writer was killed from one still being filled.
constexpr std::string_view kStagingStem = ".ovalbook-site-";

bool processEnded(long pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// What a killed generation left in the destination: its staging folder, with pages no one will
// move in.
void removeAbandonedStaging(const std::string& folder) {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kStagingStem)) continue;
    const long pid = std::strtol(name.c_str() + kStagingStem.size(), nullptr, 10);
    std::error_code statError;
    if (processEnded(pid) && entry.is_directory(statError) && !entry.is_symlink(statError)) {
      std::error_code removeError;
      fs::remove_all(entry.path(), removeError);
    }
  }
}

// A fresh staging folder in the destination ("" when none can be made), with a trailing "/".
std::string makeStaging(const std::string& folder) {
  std::string pattern = folder + std::string(kStagingStem) + std::to_string(::getpid()) + "-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern + "/";
}

void removeStaging(const std::string& staging) {
  std::error_code ec;
  fs::remove_all(staging, ec);
}

// A message of the generation names the staging folder where it means the destination.
Message inDestination(Message message, const std::string& staging, const std::string& folder) {
  for (std::size_t at = message.text.find(staging); at != std::string::npos;
       at = message.text.find(staging, at + folder.size()))
    message.text.replace(at, staging.size(), folder);
  return message;
}

}  // namespace

Result<std::optional<SiteOutcome>> generateStagedSite(Database& db, const SiteRequest& request,
                                                      RunControl& control) {
  // The settings are refused as the generation itself refuses them, before anything is made.
  if (Result<std::string> prefix = checkSitePrefix(db.header); !prefix) return prefix.failure();
  Result<std::string> checked = checkSiteFolder(request.destination);
  if (!checked) return checked.failure();
  const std::string folder = checked.value();
  removeAbandonedStaging(folder);
  const std::string staging = makeStaging(folder);
  if (staging.empty()) {
    return criticalMessage("The web pages could not be written into " + folder + ": " +
                           std::strerror(errno));
  }

  SiteDiskOptions options;
  options.staging = staging;
  // A cancel asked for while the last file was written still leaves the folder as it was.
  options.beforeMove = [&control] { control.checkpoint(); };
  try {
    control.checkpoint();
    Result<SiteOutcome> outcome = generateSiteOnDisk(db, request, control.sink(), options);
    removeStaging(staging);
    if (!outcome) return inDestination(outcome.failure(), staging, folder);
    return std::optional<SiteOutcome>(std::move(outcome).value());
  } catch (const RunCancelled&) {
    removeStaging(staging);
    return std::optional<SiteOutcome>();
  } catch (const StoreError& e) {
    removeStaging(staging);
    return criticalMessage(std::string("The web pages could not be made: ") + e.what());
  }
}

}  // namespace ovalbook
