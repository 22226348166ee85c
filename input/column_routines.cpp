#include "input/column_routines.h"

#include <string>
#include <vector>

#include "formats/column_file.h"

namespace vexa {

namespace {

LineStatus lineStatus(InputLine s) {
  switch (s) {
    case InputLine::Ok: return LineStatus::Ok;
    case InputLine::Cut: return LineStatus::Cut;
    case InputLine::End: return LineStatus::EndOfFile;
    case InputLine::Error: break;
  }
  return LineStatus::Error;
}

ColumnLines columnLines(InputLines& src) {
  return [&src](std::string& line) { return lineStatus(src.readLine(line)); };
}

}  // namespace

ColumnRoutines columnRoutines() {
  ColumnRoutines c;
  c.ANALYZE_COLUMN = [](InputLines& src, int XCOL, int YCOL, int SCOL) {
    ColumnAnalysis a;
    a.XCOL = XCOL;
    a.YCOL = YCOL;
    a.SCOL = SCOL;
    a.status = ANALYZE_COLUMN(columnLines(src), a.NLINES, a.XCOL, a.YCOL, a.SCOL);
    return a;
  };
  c.READ_COLUMN = [](InputLines& src, int npts, int xcol, int ycol, int scol, std::vector<double>& X,
                     std::vector<double>& I, std::vector<double>& W) {
    return READ_COLUMN(columnLines(src), npts, xcol, ycol, scol, X, I, W);
  };
  return c;
}

}  // namespace vexa
