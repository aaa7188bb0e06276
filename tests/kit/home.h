#pragma once

// Starting the program's services as the launcher starts them, in a home
// folder of the run's own.

#include <functional>
#include <optional>
#include <string>

namespace kicklex::kit {

// A new temporary folder with a home folder and the XDG data, configuration
// and runtime folders inside, given to the process as its own; the folder
// goes with this object.
class TemporaryHome {
 public:
  explicit TemporaryHome(const std::string& name);
  ~TemporaryHome();
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  const std::string& root() const { return root_; }
  const std::string& home() const { return home_; }

 private:
  std::string root_, home_;
};

struct Start {
  // Runs once the file locations are fixed and before the preferences are
  // read: a test stores its own preferences there.
  std::function<void()> before_preferences;
  // The output of `locale -a` that the language is decided from, instead
  // of the system's.
  std::optional<std::string> locales;
};

// Starts GTK, gtkmm and the program's services as the launcher does: the
// file locations, the preferences and the language. False, with a message,
// when there is no display.
bool start_services(const Start& start = {});

}  // namespace kicklex::kit
