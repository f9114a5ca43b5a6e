// The C library's error texts (strerror) in the language of the interface, where the C library
// has them: the window names a file it cannot read with the system's reason in its own language.
#pragma once

#include "sapwick/workflow/interface_language.h"

namespace sapwick {

// Sets the process's message locale to language and has the C library's texts given as UTF-8.
// Russian takes the environment's locale when it is Russian, else the first Russian locale that
// is installed; false when there is none, and the texts then stay English.
bool UseSystemMessages(InterfaceLanguage language);

}  // namespace sapwick
