// Directory search of the current directory: an exact relative name, or a
// pattern "*.ext" matching the plain files whose names end in ".ext".
#pragma once

struct ffblk {
  char ff_name[260];
  void* ff_reserved;  // search state, owned by findfirst/findnext
};

int findfirst(const char* pathname, ffblk* ffblk, int attrib);  // 0 when found
int findnext(ffblk* ffblk);                                     // 0 when found
