// The compiled parts of stb_image and stb_image_write for the browser build (the desktop links
// Debian's libstb, which holds the same).
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
