#pragma once

// Words of the fit session that other commands read.

namespace vexa {

struct FitSession {
  bool operator==(const FitSession&) const = default;
  int LASTFITCMD = 0;  // the last successful fit while a file series runs
  int HOLDMODE = 0;    // model whose parameters the Set/Fix editor fixed; 0 none
};

}  // namespace vexa
