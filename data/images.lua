-- Images the modules load, with their sizes (others are 32 x 32, one frame).
image("ui\\cell\\frame.tga", 40, 40, 1)
