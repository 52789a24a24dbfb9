// lString: a heap copy of a zero-terminated text with its length, and the
// editing operations a one-line text field needs.
#pragma once

class lString {
 public:
  char* buffer;  // owned, exactly length + 1 bytes; null when there is no text
  short length;

  lString();
  lString(const char* Value);
  lString(const lString& P);
  virtual ~lString();

  virtual int set(const char* InpBuffer);
  char* get();
  int len();
  void operator=(const lString& P);
  void operator=(const char* Value);
  int insert(int offset, const char* S);
  int insert(int offset, char c);
  lString substr(int offset, int sublen);
  char* subchrs(int offset, int sublen);  // new[]-allocated, owned by the caller
  int splice(int offset, int len);
  int padleft(int spaces);
  int padright(int spaces);
  char shiftleft();
  char shiftright();
  int fit();
};
