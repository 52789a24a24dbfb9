// Writes seed files for the fuzz targets with the program's own writers: the
// main canvas, the icon canvas and a small canvas, each empty and holding every
// kind of object, in the canvas format, the picture format and as BMP.
//   fuzz_make_seeds OUTDIR   creates OUTDIR/bmp, OUTDIR/rib_picture, OUTDIR/rib_canvas
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "fuzz/seed_files.h"

int main(int argc, char** argv) {
  using namespace ribfuzz;
  if (argc != 2) {
    fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
    return 2;
  }
  std::string out = argv[1];
  mkdir(out.c_str(), 0777);
  struct Kind {
    Format format;
    const char* dir;
    const char* ext;
  } kinds[] = {{Format::Canvas, "rib_canvas", ".rib"},
               {Format::Picture, "rib_picture", ".rib"},
               {Format::Bmp, "bmp", ".bmp"}};
  struct Where {
    const char* stem;
    Placement at;
  } places[] = {{"main", kMainCanvas}, {"icon", kIconCanvas}, {"small", kSmallCanvas}};
  for (const Kind& kind : kinds) {
    std::string dir = out + "/" + kind.dir;
    mkdir(dir.c_str(), 0777);
    for (const Where& where : places)
      for (int objects = 0; objects < 2; ++objects)
        write_seed(where.at, objects, kind.format,
                   dir + "/" + where.stem + (objects ? "_objects" : "_empty") + kind.ext);
  }
  return 0;
}
