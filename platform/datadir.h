// Where the program's own data files live: the tool icons (newicons/) and the
// start-up picture. A folder laid out like the build's run folder is used as it
// is; a folder with no newicons/ at all takes the installed data folder, so the
// program starts from any folder once it is installed.
#pragma once
#include <string>

namespace platform {

// "" when the current folder has a newicons/ folder; otherwise RIBPAINT_DATA
// when it is set and not empty, else the data folder installed beside the
// program (../share/ribpaint from the folder of the running binary). Any folder
// other than "" ends in '/'.
std::string find_data_folder();

}  // namespace platform
