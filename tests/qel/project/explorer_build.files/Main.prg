? "hello from main"
