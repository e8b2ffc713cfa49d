// What a fuzz target promises beyond what the sanitizers catch: a broken promise prints what
// broke and aborts, which libFuzzer reports as a crash and the corpus replay as a failed run.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace spinshot::fuzz {

inline void Check(bool promiseKept, const char* promise)
{
    if (promiseKept)
        return;
    std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
    std::abort();
}

}  // namespace spinshot::fuzz
