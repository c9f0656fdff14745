? "hello from the alias's folder"
