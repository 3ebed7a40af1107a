// placeholder so the layer links before its classes land
