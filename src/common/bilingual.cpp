/*
 * Interns run-time texts in one mutex-guarded static set. Set nodes never move, so the returned
 * pointers stay valid.
 */
#include "common/bilingual.h"

#include <mutex>
#include <set>
#include <utility>

namespace ionvestra {

const char* keptText(std::string text) {
  static std::mutex mutex;
  static std::set<std::string> kept;
  const std::lock_guard lock(mutex);
  return kept.insert(std::move(text)).first->c_str();
}

}  // namespace ionvestra
