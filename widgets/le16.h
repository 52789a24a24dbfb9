// The file codecs' former home; widgets/file_codec.h holds them now.
#pragma once
#include "widgets/file_codec.h"
