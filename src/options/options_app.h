#pragma once
// The options layer of the application: it knows the program's own directory and routes the
// option commands to their dialogs. The shell application derives from it.

#include <string>

#include "framework/views/application.h"

namespace atrel {

class OptionsApp : public Application {
  public:
    explicit OptionsApp(Driver& driver);

    // The directory of the executable, ending with '/'; set once here, never changed.
    const std::string& ExeDirectory() const { return exeDirectory_; }

    void OnEvent(Event& e) override;

  private:
    std::string exeDirectory_;
};

// Makes the next OptionsApp take `directory` (ending with '/') as its program directory
// instead of the executable's; empty restores the normal search. Tests use it to keep the
// program's own files in a scratch directory.
void OverrideExeDirectory(std::string directory);

}  // namespace atrel
