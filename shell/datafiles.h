// The program's own data files by the names the shell opens them with: the
// icon tables and the start-up picture, each in the data folder chosen at
// start-up. The tables themselves keep their fixed relative names.
#pragma once
#include <string>

// Sets the folder put in front of every data file name: "" for the current
// folder, else a folder name ending in '/'.
void set_data_folder(const std::string& folder);
const std::string& data_folder();

// `table` (with `count` entries) as names in the data folder. The result stays
// valid until the next set_data_folder; with the current folder it is `table`.
const char* const* icon_files(const char* const* table, int count);

// The start-up picture in the data folder.
std::string startup_picture();
