// `ribtool info`: what a picture file holds, as text or as JSON.
#pragma once
#include <string>

#include "tools/ribtool/pictures.h"

// Writes the description of `loaded` (read from `path`) to standard output.
void print_info(const std::string& path, const LoadedFile& loaded, bool json);
