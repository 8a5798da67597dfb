// Match tree: the failure of a broken link.
#include "lzss/MatchTree.h"

#include "lzss/ErrorClass.h"

void ThrowBrokenTree() {
    throw ErrorClass("match tree: a parent holds no link to its child");
}
