#include "engine/base/LinkedTypes.h"

int main() {
    brask::RegisterLinkedTypes();
    return 0;
}
