// Preloaded into the test programs of the sanitizer configuration: every library opened
// with dlopen stays mapped when it is closed, so that LeakSanitizer can still name the
// library that allocated a block left behind by one that has been unloaded.

#define _GNU_SOURCE
#include <dlfcn.h>
#include <stddef.h>

typedef void* (*OpenFunction)(const char*, int);

void* dlopen(const char* file, int mode)
{
    static OpenFunction next = NULL;
    if (!next)
        next = (OpenFunction)dlsym(RTLD_NEXT, "dlopen");
    return next ? next(file, mode | RTLD_NODELETE) : NULL;
}
