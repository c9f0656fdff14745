? "hello from app"
