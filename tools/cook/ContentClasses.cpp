#include "tools/cook/ContentClasses.h"

namespace cook {

void RegisterContentClasses() {}

}  // namespace cook
