// placeholder translation unit so the module library exists
